#pragma once
// A particle effect at its object's place: play, stop, bursts, rate, lifetime, speed and colour
// over life (the settings of ParticleSimulation). Advances with game time unless told otherwise.
#include "engine/Behaviour.h"
#include "engine/render/ParticleSimulation.h"

namespace engine {

class ParticleSystem : public Behaviour {
public:
    ParticleSimulation simulation;
    bool playOnAwake = false;
    bool useUnscaledTime = false;

    void Play() { simulation.Play(); }
    void Stop(bool clear = false) { simulation.Stop(clear); }
    void Emit(int count) { simulation.Emit(count); }
    bool isPlaying() const { return simulation.IsPlaying(); }
    ParticleSimulation::Settings& settings() { return simulation.settings(); }

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override { simulation.Clear(); }
};

}  // namespace engine
