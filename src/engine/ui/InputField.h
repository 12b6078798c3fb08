#pragma once
// A one-line text entry. A click focuses it; while focused it takes the typed text
// (Input::inputString), Backspace removes the last character and Return ends the editing. Editing
// also ends when the field loses its focus: a press somewhere else, DeactivateInputField(), or the
// field being switched off. Ending fires onEndEdit with the text.
//
// The field shows its text in `textComponent` on one line (control characters show as nothing;
// `text()` keeps them) and its `placeholder` while the text is empty.
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/IDeselectHandler.h"
#include "engine/ui/IPointerClickHandler.h"

namespace engine {

class Graphic;
class Text;

class InputField : public Behaviour, public IPointerClickHandler, public IDeselectHandler {
public:
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to the character limit.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // Characters (code points); 0: no limit.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool IsInteractable() const;
    bool isFocused() const { return focused_; }

    Text* textComponent() const { return textComponent_.get(); }
    void SetTextComponent(Text* t);
    Graphic* placeholder() const { return placeholder_.get(); }
    void SetPlaceholder(Graphic* g);

    // Focuses the field (and selects it).
    void ActivateInputField();
    // Ends the editing if the field is focused.
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnDeselect() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void EndEdit(bool notify);
    void Refresh();
    std::string Limited(std::string s) const;

    std::string text_;
    int characterLimit_ = 0;
    bool interactable_ = true;
    bool focused_ = false;
    WeakRef<Text> textComponent_;
    WeakRef<Graphic> placeholder_;
    // The text component and its revision when this field last wrote it.
    const Text* shownIn_ = nullptr;
    uint64_t shownRevision_ = 0;
};

}  // namespace engine
