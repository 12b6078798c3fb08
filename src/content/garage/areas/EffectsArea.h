#pragma once
// Over everything, on a canvas of its own: the celebration confetti and the flying coins and gems
// of a collected reward (their icons come from a pool registered here).
#include <vector>

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace content {
class RewardFlight;
}

namespace content::garage_areas {

struct Effects {
    std::vector<engine::ParticleSystem*> confetti;  // left and right cannons
    RewardFlight* flight = nullptr;                 // its ends are set by the wiring
};

Effects BuildEffects();

}  // namespace content::garage_areas
