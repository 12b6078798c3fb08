/*
 * Places and blinks a cursor bar each frame, working out the end of the centred text from its
 * letter count.
 */
#include "content/ui/TextCursor.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::ui {

void TextCursor::Update() {
    if (!field || !bar) return;
    if (!field->isFocused()) {
        // Starts the next focus with the bar visible.
        blink_ = 0;
        bar->gameObject()->SetActive(false);
        return;
    }
    blink_ += engine::Time::unscaledDeltaTime();
    const bool on = std::fmod(blink_, 2 * kBlinkSeconds) < kBlinkSeconds;
    bar->gameObject()->SetActive(on);
    int letters = 0;
    // Counts code points by skipping UTF-8 continuation bytes, and leaves out control characters,
    // which take no width.
    for (unsigned char c : field->text()) letters += (c & 0xC0) != 0x80 && c >= 0x20;
    engine::RectTransform* rect = engine::RectTransform::Of(bar->gameObject());
    engine::RectTransform* textRect = field->textComponent() ? engine::RectTransform::Of(field->textComponent()->gameObject()) : nullptr;
    const float half = textRect ? textRect->rect().size.x * 0.5f : 1e9f;
    // Centred text ends half its width right of the middle: 10 letters at size 40 give 120 + 6 =
    // 126, held at the rect's edge.
    if (rect) rect->SetAnchoredPosition({std::min(letters * kEmPerLetter * fontSize * 0.5f + 6, half), 0});
}

}  // namespace content::ui
