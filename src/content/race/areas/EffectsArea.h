#pragma once
// The race's particle effects, all of this scene: speed lines, collision sparks, finish confetti
// and the booster glow, behind the particle front the player's car plays them through.
class ParticleManager;

namespace content::race_areas {

ParticleManager* BuildEffects();

}  // namespace content::race_areas
