#pragma once
// The garage's particle effects as data: one row of settings per effect.
#include <vector>

#include "engine/Math.h"
#include "engine/render/ParticleSimulation.h"

namespace content {

enum class GarageEffect {
    CounterGlow,   // a short glow on a top-bar counter's icon when it changes
    MergeSparkle,  // the merge animation's sparkles
    Confetti,      // a celebration's confetti, fired up and to the right (the left cannon)
};

// The settings of an effect, in canvas units (its particles are shown in the UI).
const engine::ParticleSimulation::Settings& EffectSettings(GarageEffect effect);

// The confetti's paper colours and shape (height over width).
const std::vector<engine::Color>& ConfettiPalette();
inline constexpr float kConfettiAspect = 0.55f;

}  // namespace content
