/*
 * Adapts a rigid body to the generic JumpTo: the body is both the captured pointer and the tween's
 * target, so the tween ends once the body is gone.
 */
#include "engine/tween/RigidbodyTweens.h"

#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"

namespace engine {

TweenHandle RigidbodyTweens::Jump(Rigidbody* body, Vec3 to, float height, int hops, float duration) {
    return Tweens::JumpTo(
        body, [body] { return body->position(); }, [body](Vec3 p) { body->MovePosition(p); }, to, height, hops,
        duration);
}

}  // namespace engine
