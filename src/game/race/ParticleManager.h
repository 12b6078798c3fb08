#pragma once
// Front of the race's particle effects, played at the player's car. It belongs to the race scene:
// the speed lines and sparks become children of the car and end with the race, so every race
// scene brings its own manager and fresh particle systems.
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "game/race/ParticleType.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

class ParticleManager : public engine::Behaviour {
public:
    // The manager of the current race scene; taken at creation, cleared at destroy.
    inline static ParticleManager* instance = nullptr;

    // Set in the scene.
    engine::ParticleSystem* boosterParticle = nullptr;
    engine::ParticleSystem* speedLines = nullptr;
    engine::ParticleSystem* carCollide = nullptr;
    engine::ParticleSystem* celebrationConfetti = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // `position` is a world position; see the table of types in the .cpp.
    void PlayParticle(ParticleType particleType, engine::Transform* parent, engine::Vec3 position);
    // Stops the speed lines; other types do nothing.
    void StopParticle(ParticleType particleType);
};
