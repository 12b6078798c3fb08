/*
 * Turns pointer events into a pressed state, a click and a tint for the target graphic. State
 * changes go through ApplyTint, which chooses the colour from the current flags and the canvas
 * groups above. The button is registered with the UISystem while enabled.
 */
#include "engine/ui/Button.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Button::SetInteractable(bool v) {
    if (v == interactable_) return;  // unchanged: the look is what it was
    interactable_ = v;
    // Drops a press in progress, so the button does not look pressed when it becomes interactable
    // again.
    if (!v) pressed_ = false;
    ApplyTint();
}

bool Button::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(transform());
}

Graphic* Button::targetGraphic() const {
    // Once a target was set, even null, the first graphic on the object is no longer the fallback.
    if (targetSet_) return target_.get();
    const auto& graphics = RectTransform::Of(gameObject())->parts().graphics;
    return graphics.empty() ? nullptr : graphics.front();
}

void Button::SetTargetGraphic(Graphic* g) {
    // The graphic being left would otherwise keep this button's last tint.
    if (Graphic* old = targetGraphic(); old && old != g) old->SetTint(Color::White());
    target_ = g;
    targetSet_ = true;
    ApplyTint();
}

void Button::SetColors(Color normal, Color pressed, Color disabled) {
    normal_ = normal;
    pressedColor_ = pressed;
    disabled_ = disabled;
    ApplyTint();
}

void Button::Click() {
    if (!IsInteractable()) return;
    Engine::SafeCall(this, "onClick", [this] { onClick.Invoke(); });
}

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    // A press implies the pointer is over the button, so the pressed look does not depend on an
    // earlier enter event.
    over_ = true;
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) { Click(); }

void Button::OnPointerEnter(PointerEventData&) {
    over_ = true;
    ApplyTint();
}

void Button::OnPointerExit(PointerEventData&) {
    over_ = false;
    ApplyTint();
}

void Button::OnEnable() {
    system_ = UISystem::Acquire();
    system_->AddButton(this);
    ApplyTint();
}

void Button::OnDisable() {
    pressed_ = false;
    over_ = false;
    // Set directly, since ApplyTint would choose the disabled colour for a button that already
    // counts as inactive.
    if (Graphic* g = targetGraphic()) g->SetTint(normal_);
    if (!system_) return;
    UISystem* s = system_;
    system_ = nullptr;
    s->RemoveButton(this);
    s->Release();
}

void Button::ApplyTint() {
    Graphic* g = targetGraphic();
    if (!g) return;
    if (!IsInteractable()) {
        g->SetTint(disabled_);
    } else {
        // Sliding off while held shows the normal colour, and sliding back shows the pressed one
        // again.
        g->SetTint(isPressed() ? pressedColor_ : normal_);
    }
}

}  // namespace engine
