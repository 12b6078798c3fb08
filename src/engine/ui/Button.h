#pragma once
// A control that reports a click (press and release on it, without a drag). While it is not
// interactable (its own flag, a canvas group above it, or the component disabled) it ignores the
// pointer. Its target graphic (by default a graphic on the same object) is tinted for the
// pressed and the disabled look: at once when the button's own state changes, and by the UI's
// frame passes when a canvas group above it or the hierarchy changed (never every frame).
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine {

class Graphic;
class UISystem;

class Button : public Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
public:
    Event<> onClick;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    // Interactable, active and enabled, and allowed by the canvas groups above.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_ && over_; }

    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g);
    Color normalColor() const { return normal_; }
    Color pressedColor() const { return pressedColor_; }
    Color disabledColor() const { return disabled_; }
    void SetColors(Color normal, Color pressed, Color disabled);

    // A click from code (a keyboard shortcut, a script): fires onClick when interactable.
    void Click();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UISystem;
    void ApplyTint();

    bool interactable_ = true;
    bool pressed_ = false;
    bool over_ = false;
    bool targetSet_ = false;
    WeakRef<Graphic> target_;
    Color normal_ = Color::White();
    Color pressedColor_{0.78f, 0.78f, 0.78f, 1};
    Color disabled_{0.78f, 0.78f, 0.78f, 0.5f};
    UISystem* system_ = nullptr;
};

}  // namespace engine
