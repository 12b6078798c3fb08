#include "engine/ui/Text.h"

namespace engine {

TextStyle Text::Style(float groupAlpha) const {
    TextStyle s;
    s.size = fontSize_;
    s.color = DrawColor(groupAlpha);
    s.align = align_;
    s.verticalAlign = verticalAlign_;
    s.wrap = wrap_;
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
