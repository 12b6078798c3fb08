/*
 * One tween carries the icon: PlayAnimation stores the flags and starts the flight, and
 * OnAnimationCompleted reads them when it ends.
 */
#include "game/progression/CoinAnimation.h"

#include "engine/GameObject.h"
#include "engine/ObjectPool.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/progression/RewardScene.h"
#include "game/services/SoundController.h"

void CoinAnimation::PlayAnimation(engine::Transform* coinsEndPosition, bool gems, bool playEffect) {
    shouldPlayEffect = playEffect;
    // Without an end position the icon stays where it is, and the arrival steps still follow after
    // the flight time.
    const engine::Vec3 end = coinsEndPosition ? coinsEndPosition->position() : transform()->position();
    // The icon may be destroyed in flight; the weak reference then gives null and the callback
    // does nothing.
    engine::WeakRef<CoinAnimation> self(this);
    engine::Tweens::Move(transform(), end, kFlightSeconds)
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete([self] {
            if (CoinAnimation* icon = self.get()) icon->OnAnimationCompleted();
        });
    isGemsReward = gems;
}

void CoinAnimation::OnAnimationCompleted() {
    engine::ObjectPool::Despawn(gameObject());
    if (SoundController::instance) SoundController::instance->PlaySound(SoundType::spinWheelCoinsReward, false);
    if (!shouldPlayEffect) return;
    if (RewardScene::instance) RewardScene::instance->RewardArrived(isGemsReward);
}
