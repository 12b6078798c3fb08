#pragma once
// Turns its object steadily about its local up axis (the garage's show car).
#include "engine/Behaviour.h"

class Rotator : public engine::Behaviour {
public:
    float degreesPerSecond = 20.0f;

    void Update() override;
};
