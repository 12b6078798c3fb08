#pragma once
// The race camera rig: follows the player's car at a fixed offset after a one-second settling
// move, turns with the car's heading, pushes the camera back at speed-ups, swings it back and up
// during a jump and drops it low at the finish.
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/ValueTweenHandle.h"

namespace engine {
class Joystick;
class Transform;
}  // namespace engine

class PlayerFollow : public engine::Behaviour {
public:
    static constexpr engine::Vec3 kCameraRest{0, 3, -10};

    engine::Transform* player = nullptr;
    engine::Vec3 cameraOffset;
    engine::Transform* cameraComponent = nullptr;  // set in the scene: the camera, a child of the rig
    engine::Vec3 moveVector;
    float transition = 0;
    float animDuration = 1;
    engine::Vec3 animOffset{0, 3, -2};
    bool isGameFinished = false;
    engine::ValueTweenHandle<float> localCameraTweener;
    engine::Joystick* joystick = nullptr;  // set in the scene; not used for movement

    void Init(engine::Transform* playerCar);
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnSpeedUp();
    void OnJump();
    void OnGameFinished();
    // The ways back to the rest position after a push-back and after a jump, made paused; the
    // move that goes before plays its way back when it ends.
    engine::TweenHandle Reset();
    engine::TweenHandle ResetAnim();

private:
    void KillMove();

    engine::TweenHandle cameraReturn_;  // the way back of the latest push-back
    engine::Subscription speedUp_;
    engine::Subscription jump_;
    engine::Subscription finished_;
};
