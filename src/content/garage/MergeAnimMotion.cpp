/*
 * Replays a mirrored slide followed by a bump at each enabling.
 */
#include "content/garage/MergeAnimMotion.h"

#include "engine/Transform.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace content {

void MergeAnimMotion::OnEnable() {
    if (!left || !right) return;
    left->SetLocalPosition({-spread, 0, 0});
    right->SetLocalPosition({spread, 0, 0});
    left->SetLocalScale(Vec3::One());
    Tweens::LocalMove(left, {0, 0, 0}, seconds).SetEase(Ease::InQuad);
    // Both slides last equally long, so one callback is enough; a second would bump the panel
    // twice.
    Tweens::LocalMove(right, {0, 0, 0}, seconds).SetEase(Ease::InQuad).OnComplete([this] {
        Tweens::PunchScale(transform(), {0.35f, 0.35f, 0}, 0.3f, 8, 1);
    });
}

}  // namespace content
