/*
 * Estimates a text's width from its character count and sets the font size to match, after two
 * checks that skip the work while nothing relevant has changed.
 */
#include "content/ui/FitTextWidth.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::ui {

namespace {

// Code points of a UTF-8 text.
int Characters(const std::string& s) {
    int n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

float FitTextWidth::FontSizeFor(float width, int characters, float maxFontSize, float minFontSize) {
    if (characters <= 0 || width <= 0) return maxFontSize;
    // With a width of 320, 10 characters give 320 / 6.4 = 50, cut to a maximum of 40, and 20
    // characters give 25. The minimum must not exceed the maximum, as std::clamp requires.
    return std::clamp(width / (static_cast<float>(characters) * kEmPerCharacter), minFontSize, maxFontSize);
}

void FitTextWidth::Awake() {
    if (!text) text = GetComponent<engine::Text>();
}

void FitTextWidth::LateUpdate() {
    if (!text) return;
    const engine::LayoutStamps stamps = engine::LayoutStamps::Now();
    if (text == fittedText_ && text->revision() == fittedRevision_ && stamps == fittedStamps_) return;
    engine::RectTransform* rect = engine::RectTransform::Of(text->gameObject());
    const float width = rect ? rect->rect().size.x : 0;
    fittedStamps_ = stamps;
    // The stamps also move for changes elsewhere in the UI; if this text and its width are the
    // same, the font size stands.
    if (text == fittedText_ && text->revision() == fittedRevision_ && width == fittedWidth_) return;
    fittedText_ = text;
    fittedRevision_ = text->revision();
    fittedWidth_ = width;
    text->SetFontSize(FontSizeFor(width, Characters(text->text()), maxFontSize, minFontSize));
}

}  // namespace content::ui
