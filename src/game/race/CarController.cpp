/*
 * Moves a car straight along its facing in fixed steps, while the joystick sets a yaw angle that
 * the rotation eases towards. canUserControllCar gates the whole step, so the finish trigger and
 * the ramp stop the driving as well as the steering by clearing it. Collision callbacks only set a
 * flag that the next step reads.
 */
#include "game/race/CarController.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"  // before the joystick, which needs it whole
#include "engine/ui/Joystick.h"
#include "game/race/GamePlayManager.h"

namespace {
// The clamp stops a step at the target: with a factor of 20, a step longer than 0.05 s would
// otherwise ask for more than the full turn.
engine::Quat Towards(engine::Quat from, engine::Quat to, float f) {
    return engine::Quat::Slerp(from, to, std::clamp(f, 0.0f, 1.0f));
}
}  // namespace

CarController::CarController() { DefineOperation("ResetSpeed", [this] { ResetSpeed(); }); }

void CarController::Awake() {
    rb = GetComponent<engine::Rigidbody>();
    canUserControllCar = true;
}

void CarController::FixedUpdate() {
    if (!canUserControllCar) return;
    const float dt = engine::Time::deltaTime();
    engine::Transform* t = transform();
    t->SetPosition(t->position() + t->forward() * (movingSpeed * dt));
    const bool pressed = joystick && joystick->pressed();
    if (pressed) {
        // The stored angle is applied as yaw despite its name. At a stick value of 1 and a 0.02 s
        // step it grows by 1 * 2 * 100 * 0.02 = 4 degrees, so it reaches the 15 degree limit on
        // the fourth step.
        rotationZ = std::clamp(rotationZ + joystick->Horizontal() * sensitivity * rotSpeed * dt, -15.0f, 15.0f);
        const engine::Vec3 e = t->localEulerAngles();
        t->SetLocalRotation(Towards(t->localRotation(), engine::Quat::Euler(e.x, rotationZ, e.z), smoothFactor * dt));
    } else {
        t->SetLocalRotation(Towards(t->localRotation(), engine::Quat::Identity(), smoothFactor * 0.5f * dt));
        rotationZ = 0;
    }
    // Applied after the steering in the same step, so against a blocker the car is pulled back
    // towards straight even while the stick is held.
    if (carTouchedSideObject)
        t->SetLocalRotation(Towards(t->localRotation(), engine::Quat::Identity(), smoothFactor * dt));
}

void CarController::ResetSpeed() { movingSpeed = 80; }

void CarController::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.CompareTag("SideBlocker")) return;
    engine::Log::Info("CarController, Car Collided With SideBlocker");
    carTouchedSideObject = true;
}

void CarController::OnCollisionExit(const engine::Collision& collision) {
    if (!collision.CompareTag("SideBlocker")) return;
    engine::Log::Info("CarController, Car CollideExited With SideBlocker");
    carTouchedSideObject = false;
}

void CarController::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    engine::GameObject* o = other->gameObject();
    if (o->CompareTag("LevelFinished")) {
        engine::Log::Info("CarController, Level Has Finished showing Game over UI");
        canUserControllCar = false;
        if (GamePlayManager::instance) StartCoroutine(GamePlayManager::instance->ShowGameOverPanel());
    } else if (o->CompareTag("SpeedMultiplier")) {
        engine::Log::Info("CarController, Speed Multiplier - increase the Speed");
        movingSpeed += 10;
        OnCarTouchesSpeedMultiplier.Invoke();
        Invoke("ResetSpeed", 1.5f);
    } else if (o->CompareTag("JumpHolder")) {
        engine::Log::Info("CarController, Jump need to Start");
        // Keeps FixedUpdate from moving the car while the jump tween drives its position;
        // OnComplete gives control back.
        canUserControllCar = false;
        engine::Transform* t = transform();
        engine::Tweens::Jump(t, t->position() + engine::Vec3{0, 0, 200}, 14, 1, 2.0f)
            .SetEase(engine::Ease::Linear)
            .OnComplete([this] { canUserControllCar = true; });
        // The three rotations are timed not to overlap: 0 to 0.2 s, 1.0 to 1.5 s, and from 1.9 s
        // on.
        engine::Tweens::Rotate(t, {-30, 0, 0}, 0.2f).SetEase(engine::Ease::Linear);
        engine::Tweens::Rotate(t, {5, 0, 0}, 0.5f).SetEase(engine::Ease::Linear).SetDelay(1.0f);
        engine::Tweens::Rotate(t, {0, 0, 0}, 0.5f).SetEase(engine::Ease::Linear).SetDelay(1.9f);
    }
}
