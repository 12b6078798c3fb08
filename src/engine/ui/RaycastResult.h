#pragma once
// One graphic under a screen point: the object it is on and its place in the drawing order.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct RaycastResult {
    WeakRef<GameObject> object;
    WeakRef<Graphic> graphic;
    Vec2 screenPosition;
    int depth = 0;  // drawing order over all canvases: higher is drawn later, on top

    GameObject* gameObject() const { return object.get(); }
    bool isValid() const { return object.get() != nullptr; }
};

}  // namespace engine
