/*
 * Stamps new strings with a process-wide revision and gathers a text's settings into the style the
 * renderer draws with.
 */
#include "engine/ui/Text.h"

namespace engine {
namespace {
uint64_t g_textRevisions = 0;
}  // namespace

Text::Text() : Graphic(false), revision_(++g_textRevisions) {}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    revision_ = ++g_textRevisions;
}

TextStyle Text::Style(float groupAlpha) const {
    TextStyle s;
    s.size = fontSize_;
    s.color = DrawColor(groupAlpha);
    s.align = align_;
    s.verticalAlign = verticalAlign_;
    s.wrap = wrap_;
    // This alpha also fades the outline and shadow: with 0.5 here, a shadow alpha of 0.5 becomes
    // 0.25.
    const float a = s.color.a;
    if (outline_) {
        s.outlineWidth = outlineWidth_;
        s.outlineColor = outlineColor_;
        s.outlineColor.a *= a;
    }
    if (shadow_) {
        s.shadowOffset = shadowOffset_;
        s.shadowColor = shadowColor_;
        s.shadowColor.a *= a;
    }
    return s;
}

}  // namespace engine
