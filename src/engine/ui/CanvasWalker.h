#pragma once
// Walks a canvas's tree in drawing order (depth first, siblings in order: later draws on top),
// carrying what the groups and masks above each graphic decide, and each object's rect and its
// transform to canvas space, worked out on the way down. Hit testing and drawing both use it, so
// what is hit is what is seen.
#include <functional>

#include "engine/ui/Affine2D.h"
#include "engine/ui/UIRect.h"

namespace engine {

class Canvas;
class Graphic;
class Transform;

class CanvasWalker {
public:
    struct State {
        float alpha = 1;
        bool blocksRaycasts = true;
        bool interactable = true;
        bool clipped = false;
        UIRect clip;          // canvas space, when clipped
        Affine2D toCanvas;    // the visited object's local space to canvas space
        UIRect rect;          // the visited object's rect, local space
    };
    using Visitor = std::function<void(Graphic&, const State&)>;

    // Visits the active and enabled graphics under the canvas.
    static void Walk(Canvas& canvas, const Visitor& visit);

private:
    static void Visit(Transform* t, State state, Vec2 parentSize, bool root, const Visitor& visit);
};

}  // namespace engine
