#pragma once
// The state of the pointer as handlers see it. Positions are window pixels, origin top-left.
// The objects are read through weak references: a handler may destroy any of them.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class PointerEventData {
public:
    Vec2 position;       // now
    Vec2 delta;          // since the pointer's previous event
    Vec2 pressPosition;  // where the current press began
    bool dragging = false;
    bool eligibleForClick = false;
    RaycastResult pointerCurrentRaycast;  // the topmost graphic under the pointer now
    RaycastResult pointerPressRaycast;    // the topmost graphic under it when the press began

    // The object that took the press (a down or click handler).
    GameObject* pointerPress() const { return press_.get(); }
    // The topmost object under the pointer when the press began, handler or not.
    GameObject* rawPointerPress() const { return rawPress_.get(); }
    // The object that takes the drag: the pressed object or its nearest ancestor with a drag handler.
    GameObject* pointerDrag() const { return drag_.get(); }
    // The object the pointer is over.
    GameObject* pointerEnter() const { return enter_.get(); }

private:
    friend class EventSystem;
    WeakRef<GameObject> press_, rawPress_, drag_, enter_;
};

}  // namespace engine
