#pragma once
// Marks an object as a moving body: its colliders and its children's colliders move with it and
// are tested against everything else. Race bodies are moved by code and tweens (kinematic); there
// is no dynamics solver, so contacts do not push bodies apart.
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

class Rigidbody : public Behaviour {
public:
    bool isKinematic = true;

    Vec3 position() const;
    Quat rotation() const;
    // Moves the body in the world; its contacts are found at the next physics step.
    void MovePosition(Vec3 p);
    void MoveRotation(Quat q);

    bool simulated() const { return simulated_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    bool simulated_ = false;  // between OnEnable and OnDisable
};

}  // namespace engine
