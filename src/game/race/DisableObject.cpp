#include "game/race/DisableObject.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/race/GamePlayManager.h"

void DisableObject::PlayAnim() {
    StartCoroutine(DeactivateAfterDelay());
    if (canAnimationOnStart) {
        engine::Tweens::Scale(transform(), engine::Vec3::One() * finalScale, 0.5f).SetEase(engine::Ease::Linear);
    }
}

void DisableObject::PlayAnim(bool noAnim) {
    if (!noAnim) return;
    transform()->SetLocalScale(speedBoosterScale);
    StartCoroutine(DeactivateAfterDelay());
}

void DisableObject::DisableObj() {
    transform()->SetLocalScale(engine::Vec3::Zero());
    gameObject()->SetActive(false);
}

void DisableObject::DeactivateObject() { gameObject()->SetActive(false); }

engine::Routine DisableObject::DeactivateAfterDelay() {
    co_await engine::WaitForSeconds{delayToDeactivate};
    if (GamePlayManager::instance && GamePlayManager::instance->stopLevelGeneration) co_return;
    gameObject()->SetActive(false);
    transform()->SetLocalScale(engine::Vec3::Zero());
}
