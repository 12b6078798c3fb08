/*
 * Advances particle and trail simulations in LateUpdate, handing each its object's current
 * position. Particles also take the rotation and may run on unscaled time; trails use deltaTime
 * only.
 */
#include "engine/Engine.h"
#include "engine/scene3d/ParticleSystem.h"
#include "engine/scene3d/TrailRenderer.h"

namespace engine {

void ParticleSystem::Awake() {
    if (playOnAwake) simulation.Play();
}

void ParticleSystem::LateUpdate() {
    const TimeState& t = Engine::Current().time();
    simulation.Update(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime, transform()->position(),
                      transform()->rotation());
}

void TrailRenderer::LateUpdate() { simulation.Update(Engine::Current().time().deltaTime, transform()->position()); }

}  // namespace engine
