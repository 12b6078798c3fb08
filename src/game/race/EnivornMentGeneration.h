#pragma once
// Kept for scenes that carry it; it does nothing.
#include "engine/Behaviour.h"

class EnivornMentGeneration : public engine::Behaviour {
public:
    void Start() override {}
    void Update() override {}
};
