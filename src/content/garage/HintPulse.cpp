/*
 * Runs one endless tween from the object's rest pose while enabled, and puts that pose back when
 * disabled.
 */
#include "content/garage/HintPulse.h"

#include "engine/Transform.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace content {

void HintPulse::OnEnable() {
    // Taken once, at the first enabling, so that later ones cannot mistake a half-swung pose for
    // rest.
    if (!based_) {
        baseScale_ = transform()->localScale();
        basePosition_ = transform()->localPosition();
        based_ = true;
    }
    transform()->SetLocalScale(baseScale_);
    transform()->SetLocalPosition(basePosition_);
    // A non-zero `move` wins; `scale` is then unused.
    if (move.x != 0 || move.y != 0 || move.z != 0)
        tween_ = Tweens::LocalMove(transform(), basePosition_ + move, period);
    else
        tween_ = Tweens::Scale(transform(), baseScale_ * scale, period);
    tween_.SetEase(Ease::InOutSine).SetLoops(-1, Tween::LoopType::Yoyo).SetUnscaledTime();
}

void HintPulse::OnDisable() {
    tween_.Kill();
    if (based_) {
        transform()->SetLocalScale(baseScale_);
        transform()->SetLocalPosition(basePosition_);
    }
}

}  // namespace content
