#include "game/race/PlayerFollow.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/race/GamePlayManager.h"
#include "game/race/MainCarController.h"

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

void PlayerFollow::Init(engine::Transform* playerCar) {
    player = playerCar;
    cameraOffset = transform()->position() - playerCar->position();
    isGameFinished = false;
}

void PlayerFollow::OnEnable() {
    speedUp_ = MainCarController::OnCarTouchesSpeedMultiplier.Subscribe([this] { OnSpeedUp(); });
    jump_ = MainCarController::OnCarTouchesJumpObject.Subscribe([this] { OnJump(); });
    finished_ = MainCarController::OngameFinished.Subscribe([this] { OnGameFinished(); });
}

void PlayerFollow::OnDisable() {
    speedUp_.Reset();
    jump_.Reset();
    finished_.Reset();
}

void PlayerFollow::LateUpdate() {
    if (isGameFinished || !player) return;
    const float dt = engine::Time::deltaTime();
    const engine::Vec3 target = player->position() + cameraOffset;
    const engine::Vec3 here = transform()->position();
    moveVector = {engine::Lerp(here.x, target.x, Clamp01(100 * dt)), target.y, target.z};
    if (GamePlayManager::instance && GamePlayManager::instance->stopLevelGeneration) return;
    if (transition > 1) {
        transform()->SetPosition(engine::Vec3::Lerp(here, moveVector, Clamp01(100 * dt)));
        const engine::Vec3 own = transform()->eulerAngles();
        transform()->SetEulerAngles({own.x, player->eulerAngles().y, own.z});
    } else {
        transform()->SetPosition(engine::Vec3::Lerp(moveVector + animOffset, moveVector, Clamp01(transition)));
        transition += dt / animDuration;
    }
}

void PlayerFollow::OnSpeedUp() {
    if (isGameFinished || !cameraComponent) return;
    if (localCameraTweener.IsPlaying()) localCameraTweener.Kill();
    localCameraTweener = engine::Tweens::LocalMoveZ(cameraComponent, -12.5f, 0.75f);
    localCameraTweener.SetEase(engine::Ease::OutFlash).OnComplete([this] { Reset(); });
}

void PlayerFollow::Reset() {
    if (!cameraComponent) return;
    engine::Tweens::LocalMoveZ(cameraComponent, kCameraRest.z, 0.5f).SetEase(engine::Ease::Linear);
}

void PlayerFollow::OnJump() {
    if (isGameFinished || !cameraComponent) return;
    if (localCameraTweener.IsPlaying()) localCameraTweener.Kill();
    engine::Tweens::LocalMove(cameraComponent, {0, 4.29f, -14.5f}, 1.6f)
        .SetEase(engine::Ease::OutFlash)
        .OnComplete([this] { ResetAnim(); });
}

void PlayerFollow::ResetAnim() {
    if (!cameraComponent) return;
    engine::Tweens::LocalMove(cameraComponent, kCameraRest, 1.6f).SetEase(engine::Ease::Linear);
}

void PlayerFollow::OnGameFinished() {
    isGameFinished = true;
    if (!cameraComponent) return;
    engine::Tweens::LocalMoveY(cameraComponent, 1.8f, 1.0f).SetEase(engine::Ease::Linear);
}
