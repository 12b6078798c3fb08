#pragma once
// A simpler car that does not follow the road: it drives straight along its own facing at a fixed
// speed and the joystick turns it, so it can leave the road. It reacts to boosters, ramps, side
// blockers and the finish line in a cruder way than the player's car. No scene uses it by default.
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/physics/Contact.h"

namespace engine {
class Joystick;
class Rigidbody;
}  // namespace engine

class CarController : public engine::Behaviour, public engine::ContactReceiver {
public:
    inline static engine::Event<> OnCarTouchesSpeedMultiplier;

    engine::Joystick* joystick = nullptr;
    float movingSpeed = 60;
    engine::Rigidbody* rb = nullptr;
    float rotationZ = 0;
    float sensitivity = 2;
    float rotSpeed = 100;
    float smoothFactor = 20;
    bool carTouchedSideObject = false;
    bool canUserControllCar = false;

    CarController();
    void Awake() override;
    void FixedUpdate() override;
    void ResetSpeed();

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;
};
