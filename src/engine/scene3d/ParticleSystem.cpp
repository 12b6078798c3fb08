/*
 * Starts the simulation on awake if asked, then advances it each LateUpdate at the object's
 * position and rotation, on scaled or unscaled time.
 */
#include "engine/scene3d/ParticleSystem.h"

#include "engine/Engine.h"

namespace engine {

void ParticleSystem::Awake() {
    if (playOnAwake) simulation.Play();
}

void ParticleSystem::LateUpdate() {
    const TimeState& t = Engine::Current().time();
    simulation.Update(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime, transform()->position(),
                      transform()->rotation());
}

}  // namespace engine
