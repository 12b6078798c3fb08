#pragma once
// Shrinks a one-line text's font so that the whole text fits the width of its rect: a long amount
// (or the absurd one of an edited save file) gets smaller letters instead of running out of its
// box. Up to `maxFontSize`; the width per character is estimated from the game font's figures
// (DejaVu Sans: digits and capitals about 0.64 em), so it works the same without a renderer.
// Looks again only when the text, the hierarchy or some rect's geometry changed.
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/ui/LayoutStamps.h"

namespace engine {
class Text;
}

namespace content::ui {

class FitTextWidth : public engine::Behaviour {
public:
    static constexpr float kEmPerCharacter = 0.64f;

    engine::Text* text = nullptr;  // on the same object when left unset
    float maxFontSize = 40;
    float minFontSize = 12;

    // The font size at which `characters` characters fill no more than `width`.
    static float FontSizeFor(float width, int characters, float maxFontSize, float minFontSize);

    void Awake() override;
    void LateUpdate() override;

private:
    const engine::Text* fittedText_ = nullptr;
    uint64_t fittedRevision_ = 0;
    engine::LayoutStamps fittedStamps_;
    float fittedWidth_ = -1;
};

}  // namespace content::ui
