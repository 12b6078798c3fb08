#pragma once
// The text cursor of a one-line field: a bar after the typed text that blinks while the field is
// being typed in, and is gone otherwise. The field's text is centred; the bar's place is
// estimated from the character count (about 0.6 em per letter of the game font).
#include "engine/Behaviour.h"

namespace engine {
class Graphic;
class InputField;
}  // namespace engine

namespace content::ui {

class TextCursor : public engine::Behaviour {
public:
    static constexpr float kEmPerLetter = 0.6f;
    static constexpr float kBlinkSeconds = 0.5f;

    engine::InputField* field = nullptr;
    engine::Graphic* bar = nullptr;  // a child of the field's text, centred on it
    float fontSize = 40;

    void Update() override;

private:
    float blink_ = 0;
};

}  // namespace content::ui
