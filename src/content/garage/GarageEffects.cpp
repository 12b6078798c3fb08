/*
 * Holds the garage's particle effects as constant tables, built on first use and handed out by
 * reference, so callers read shared data that lives until the process ends.
 */
#include "content/garage/GarageEffects.h"

#include <array>
#include <cstddef>

using engine::Color;
using engine::ColorGradient;
using engine::ParticleSimulation;
using engine::Vec3;
using Shape = ParticleSimulation::Shape;

namespace content {

// The rows follow the enum's values, so reordering either one alone gives an effect the wrong
// settings. Fields left out keep the defaults of Settings. MergeSparkle adds a steady rate of 40
// to its burst of 26, while the other two rely on the burst alone; Confetti's 70 pieces stay under
// its cap of 120.
const ParticleSimulation::Settings& EffectSettings(GarageEffect effect) {
    // Indexed by GarageEffect.
    static const std::array<ParticleSimulation::Settings, 3> table = {{
        // CounterGlow
        {.duration = 0.4f, .loop = false, .rateOverTime = 0, .bursts = {{0, 14}},
         .lifetimeMin = 0.35f, .lifetimeMax = 0.55f, .speedMin = 90, .speedMax = 190, .sizeStart = 46, .sizeEnd = 10,
         .colorOverLifetime = ColorGradient(Color{1, 0.95f, 0.6f, 0.95f}, Color{1, 0.8f, 0.3f, 0}),
         .gravity = {0, 0, 0}, .shape = Shape::Sphere},
        // MergeSparkle
        {.duration = 0.6f, .loop = false, .rateOverTime = 40, .bursts = {{0, 26}},
         .lifetimeMin = 0.45f, .lifetimeMax = 0.8f, .speedMin = 160, .speedMax = 420, .sizeStart = 54, .sizeEnd = 8,
         .colorOverLifetime = ColorGradient(Color{1, 1, 0.8f, 1}, Color{1, 0.75f, 0.2f, 0}),
         .gravity = {0, -260, 0}, .shape = Shape::Sphere, .rotationSpeedMax = 240},
        // Confetti
        {.duration = 1.2f, .loop = false, .rateOverTime = 0, .bursts = {{0, 70}},
         .lifetimeMin = 2.6f, .lifetimeMax = 2.6f, .speedMin = 1100, .speedMax = 1900, .sizeStart = 30, .sizeEnd = 30,
         .colorOverLifetime = ColorGradient(Color::White(), Color{1, 1, 1, 0.6f}),
         .gravity = {0, -1500, 0}, .direction = Vec3{0.55f, 1, 0}.Normalized(), .coneAngle = 24,
         .rotationSpeedMax = 420, .maxParticles = 120},
    }};
    // at checks the index, so a value outside the enum throws instead of reading past the table.
    return table.at(static_cast<size_t>(effect));
}

const std::vector<Color>& ConfettiPalette() {
    static const std::vector<Color> palette = {Color::Hex(0xFF4D6D), Color::Hex(0xFFD23F), Color::Hex(0x3BCEAC),
                                               Color::Hex(0x4D8BFF), Color::Hex(0xB05CFF), Color::Hex(0xFF8C42)};
    return palette;
}

}  // namespace content
