/*
 * Turns a held pointer, or else the steering keys, into a direction, computed afresh whenever it
 * is asked for. The pointer handlers just keep the held flag, and LateUpdate places the handle
 * from the same pointer direction that Direction() returns while held.
 */
#include "engine/ui/Joystick.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// An unset range becomes half the shorter side, 60 for a 200 by 120 rect. The floor of 1 keeps
// PointerDirection from dividing by zero on a collapsed rect.
float Joystick::handleRange() const {
    if (range_ > 0) return range_;
    const Vec2 s = RectTransform::Of(gameObject())->rect().size;
    return std::max(1.0f, std::min(s.x, s.y) * 0.5f);
}

Vec2 Joystick::PointerDirection() const {
    // Read from the pointer itself, so even a move shorter than the drag threshold steers.
    const RectTransform* rt = RectTransform::Of(gameObject());
    Vec2 local;
    if (!rt->ScreenToLocalPoint(Input::Current().pointerPosition(), local)) return {};
    Vec2 d = (local - rt->rect().center()) / handleRange();
    const float len = d.Length();
    // Scaled back to length 1 with its angle kept: (1.2, 1.6) is 2 long and becomes (0.6, 0.8).
    if (len > 1) d = d / len;
    // The dead zone works on each axis alone: at 0.05, (0.9, 0.03) gives (0.9, 0), a straight
    // push.
    if (std::fabs(d.x) < deadZone_) d.x = 0;
    if (std::fabs(d.y) < deadZone_) d.y = 0;
    return d;
}

// Opposite keys cancel out. A diagonal gives (1, 1), which is longer than the pointer's limit of
// 1.
Vec2 Joystick::KeyDirection() const {
    if (!keyboard_) return {};
    const Input& in = Input::Current();
    Vec2 d;
    if (in.GetKey("Left") || in.GetKey("A")) d.x -= 1;
    if (in.GetKey("Right") || in.GetKey("D")) d.x += 1;
    if (in.GetKey("Down") || in.GetKey("S")) d.y -= 1;
    if (in.GetKey("Up") || in.GetKey("W")) d.y += 1;
    return d;
}

bool Joystick::pressed() const {
    if (!isActiveAndEnabled()) return false;
    if (fingerDown_) return true;
    if (!keyboard_) return false;
    const Input& in = Input::Current();
    return in.GetKey("Left") || in.GetKey("A") || in.GetKey("Right") || in.GetKey("D") || in.GetKey("Up") ||
           in.GetKey("W") || in.GetKey("Down") || in.GetKey("S");
}

Vec2 Joystick::Direction() const {
    if (!isActiveAndEnabled()) return {};
    if (fingerDown_) return PointerDirection();
    return KeyDirection();
}

void Joystick::OnPointerDown(PointerEventData&) { fingerDown_ = true; }

void Joystick::OnPointerUp(PointerEventData&) { fingerDown_ = false; }

// Nothing to store, as the position is read from Input. Being a drag handler still matters: it
// makes this object, not an ancestor, take the drag.
void Joystick::OnDrag(PointerEventData&) {}

void Joystick::OnDisable() {
    // Without this, a release missed while disabled would leave the stick held once it is enabled
    // again.
    fingerDown_ = false;
    if (RectTransform* h = handle_.get()) h->SetAnchoredPosition({0, 0});
}

void Joystick::LateUpdate() {
    RectTransform* h = handle_.get();
    if (!h) return;
    const Vec2 d = fingerDown_ ? PointerDirection() : Vec2{};
    h->SetAnchoredPosition(d * handleRange());
}

}  // namespace engine
