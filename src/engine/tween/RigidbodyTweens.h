#pragma once
// Tweens of a rigid body's position. The body is moved through MovePosition, so its contacts are
// found by the physics steps on the way; the tween belongs to the body and dies with it (or with
// its object).
#include "engine/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Rigidbody;

class RigidbodyTweens {
public:
    // A jump to `to`: `hops` arcs up to `height` above the straight line, over `duration` seconds
    // (see JumpTween). The ease shapes the progress along the whole jump.
    static TweenHandle Jump(Rigidbody* body, Vec3 to, float height, int hops, float duration);
};

}  // namespace engine
