#pragma once
// Turns its object about its vertical axis at 100 degrees a second (a rotating prop).
#include "engine/Behaviour.h"
#include "engine/Math.h"

class Rotate : public engine::Behaviour {
public:
    engine::Vec3 angle;  // Euler angles in degrees

    void Start() override;
    void Update() override;
};
