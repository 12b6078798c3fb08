#pragma once
// Delivers the frame's pointer events to the UI. Hits are found in drawing order, topmost first
// (the last drawn wins); only active, enabled graphics that are raycast targets are hit, and a
// canvas group with blocksRaycasts off lets hits pass through its branch.
//
// A press goes to the nearest object (from the hit upwards) with a down handler; a press that
// moves further than the drag threshold becomes a drag of the nearest object with a drag handler.
// On release: pointer up to the pressed object, a click when the release is over the pressed
// object and no drag happened, then the drop to the object under the pointer, then the drag's end.
// Enter and exit follow the object under the pointer. A press also selects the nearest selectable
// object under it (or nothing), which is how a text field loses its focus.
#include <vector>

#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class GameObject;
class UISystem;

class EventSystem {
public:
    explicit EventSystem(UISystem& system) : system_(system) {}

    // The current engine's event system, or nullptr when no UI exists.
    static EventSystem* Current();

    // Window pixels a press must move before it becomes a drag.
    float pixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(float pixels) { dragThreshold_ = pixels; }

    // Graphics under the point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vec2 screen);
    bool IsPointerOverUI(Vec2 screen) { return !RaycastAll(screen).empty(); }

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go);

    const PointerEventData& pointer() const { return data_; }
    bool pointerPressed() const { return pressed_; }

    // Handles one frame's events in order.
    void Process(const std::vector<PointerEvent>& events);

private:
    void ProcessOne(const PointerEvent& ev);
    void Press(GameObject* over);
    void Move();
    void Release(GameObject* over);
    void UpdateHover(GameObject* over);

    UISystem& system_;
    PointerEventData data_;
    bool pressed_ = false;
    bool hasPosition_ = false;
    float dragThreshold_ = 10;
    WeakRef<GameObject> selected_;
    std::vector<WeakRef<GameObject>> hovered_;
};

}  // namespace engine
