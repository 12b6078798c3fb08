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

// Each move's way back is made with the move, paused, and played when the move ends: nothing is
// made (and allocated) then. Made before the move, it comes earlier in the tween list, so it
// first steps on the next frame, from wherever the move left the camera.
void PlayerFollow::OnSpeedUp() {
    if (isGameFinished || !cameraComponent) return;
    KillMove();
    engine::TweenHandle back = Reset();
    cameraReturn_ = back;
    localCameraTweener = engine::Tweens::LocalMoveZ(cameraComponent, -12.5f, 0.75f);
    localCameraTweener.SetEase(engine::Ease::OutFlash).OnComplete([back]() mutable { back.Play(); });
}

engine::TweenHandle PlayerFollow::Reset() {
    if (!cameraComponent) return {};
    return engine::Tweens::LocalMoveZ(cameraComponent, kCameraRest.z, 0.5f).SetEase(engine::Ease::Linear).Pause();
}

void PlayerFollow::OnJump() {
    if (isGameFinished || !cameraComponent) return;
    KillMove();
    engine::TweenHandle back = ResetAnim();
    engine::Tweens::LocalMove(cameraComponent, {0, 4.29f, -14.5f}, 1.6f)
        .SetEase(engine::Ease::OutFlash)
        .OnComplete([back]() mutable { back.Play(); });
}

engine::TweenHandle PlayerFollow::ResetAnim() {
    if (!cameraComponent) return {};
    return engine::Tweens::LocalMove(cameraComponent, kCameraRest, 1.6f).SetEase(engine::Ease::Linear).Pause();
}

void PlayerFollow::KillMove() {
    // A push-back still under way goes, and with it its way back, which has not begun.
    if (!localCameraTweener.IsPlaying()) return;
    localCameraTweener.Kill();
    cameraReturn_.Kill();
}

void PlayerFollow::OnGameFinished() {
    isGameFinished = true;
    if (!cameraComponent) return;
    engine::Tweens::LocalMoveY(cameraComponent, 1.8f, 1.0f).SetEase(engine::Ease::Linear);
}
