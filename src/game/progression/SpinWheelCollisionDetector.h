#pragma once
// On the wheel's pointer, with a 2D trigger: each peg of the wheel (tag "SpinWheel") that passes
// the pointer ticks.
#include "engine/Behaviour.h"
#include "engine/ui/ITrigger2DHandler.h"

class SpinWheelCollisionDetector : public engine::Behaviour, public engine::ITrigger2DHandler {
public:
    static constexpr const char* kPegTag = "SpinWheel";
    void OnTriggerEnter2D(engine::BoxCollider2D* other) override;
};
