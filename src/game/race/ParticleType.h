#pragma once
// The race's particle effects, played through ParticleManager.
#include <cstdint>

enum class ParticleType : int32_t {
    BOOSTER_PARTICLE = 0,
    SPEED_LINES = 1,
    CAR_COLLIDE = 2,
    CELEBRATION_CONFETTI = 3,
};
