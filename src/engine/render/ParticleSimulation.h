#pragma once
// A particle system without a scene object: the owner moves the emitter each frame and draws
// particles() with Renderer::DrawParticles. Emits at a rate and in bursts over a cycle of
// `duration` seconds (repeated when looping); each particle lives a random lifetime, flies at a
// random speed inside a cone (or in any direction), falls with gravity, and takes its colour and
// size from its age.
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "engine/Math.h"
#include "engine/render/ColorGradient.h"
#include "engine/render/Particle.h"

namespace engine {

class ParticleSimulation {
public:
    struct Burst {
        float time = 0;  // seconds into the cycle
        int count = 10;
    };
    enum class Shape { Cone, Sphere };
    struct Settings {
        float duration = 1;
        bool loop = true;
        float rateOverTime = 10;  // particles per second
        std::vector<Burst> bursts;
        float lifetimeMin = 1, lifetimeMax = 1;
        float speedMin = 3, speedMax = 5;
        float sizeStart = 0.5f, sizeEnd = 0.5f;
        ColorGradient colorOverLifetime;
        Vec3 gravity;
        Shape shape = Shape::Cone;
        Vec3 direction = Vec3::Up();  // cone axis, turned by the emitter's rotation
        float coneAngle = 25;         // degrees from the axis
        float radius = 0;             // particles start this far from the emitter at most
        float rotationSpeedMax = 0;   // degrees per second, random sign
        int maxParticles = 500;
        bool worldSpace = true;       // else particles move along with the emitter
    };

    ParticleSimulation() : ParticleSimulation(Settings{}) {}
    explicit ParticleSimulation(Settings settings, uint32_t seed = 1);

    void Play();                     // starts a cycle from its beginning
    void Stop(bool clear = false);   // no more emission; live particles finish unless cleared
    void Clear();
    void Emit(int count);            // at once, at the emitter's last position
    bool IsPlaying() const { return playing_; }  // until stopped, or a one-shot cycle ended and all died
    bool IsEmitting() const { return emitting_; }
    bool IsAlive() const { return emitting_ || !live_.empty(); }

    // Advances by dt with the emitter now at `position`, turned by `rotation`.
    void Update(float dt, Vec3 position, Quat rotation = Quat::Identity());

    std::span<const Particle> particles() const { return drawn_; }
    size_t particleCount() const { return live_.size(); }
    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }

private:
    struct Live {
        Vec3 position;  // world, or relative to the emitter
        Vec3 velocity;
        float age, lifetime, rotation, spin;
    };
    float Random(float lo, float hi);
    void Spawn(int count);
    void Rebuild();

    Settings settings_;
    std::mt19937 rng_;
    bool playing_ = false, emitting_ = false;
    float cycleTime_ = 0, rateCarry_ = 0;
    Vec3 position_;
    Quat rotation_;
    std::vector<Live> live_;
    std::vector<Particle> drawn_;
};

}  // namespace engine
