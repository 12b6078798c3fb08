#pragma once
// An on-screen joystick: pressing it and dragging moves its handle, giving a direction whose axes
// run from -1 to 1 (the handle's full range is `handleRange` canvas units from the centre, by
// default half the joystick's width). On a desktop the arrow keys and A/D (W/S) steer it too. It
// is pressed while a finger holds it or a steering key is down. The handle is a child anchored at
// the joystick's centre; it follows the finger and springs back on release.
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine {

class RectTransform;

class Joystick : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
public:
    bool pressed() const;
    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    // The pointer's offset over the range, at most 1 long, or the keys'.
    Vec2 Direction() const;

    RectTransform* handle() const { return handle_.get(); }
    void SetHandle(RectTransform* rt) { handle_ = rt; }
    float handleRange() const;
    void SetHandleRange(float canvasUnits) { range_ = canvasUnits; }
    float deadZone() const { return deadZone_; }
    void SetDeadZone(float v) { deadZone_ = v; }
    bool keyboard() const { return keyboard_; }
    void SetKeyboard(bool on) { keyboard_ = on; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Vec2 PointerDirection() const;
    Vec2 KeyDirection() const;

    WeakRef<RectTransform> handle_;
    float range_ = 0;
    float deadZone_ = 0.05f;
    bool keyboard_ = true;
    bool fingerDown_ = false;
};

}  // namespace engine
