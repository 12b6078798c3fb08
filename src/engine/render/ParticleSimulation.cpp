/*
 * Simulates particles in live_ and copies their drawable state to drawn_, which callers read.
 * Update stores the emitter's pose, ages and moves the living, removes the dead, spawns what the
 * elapsed time calls for and ends with Rebuild. Play and Emit also spawn and rebuild, using the
 * pose of the last Update. Random values come from one seeded generator, so the same seed,
 * settings and calls repeat the same run.
 */
#include "engine/render/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

namespace engine {

ParticleSimulation::ParticleSimulation(Settings settings, uint32_t seed) : settings_(std::move(settings)), rng_(seed) {}

float ParticleSimulation::Random(float lo, float hi) {
    // An empty or reversed range yields lo without advancing the generator, so changing such a
    // setting shifts the random values that follow.
    if (!(hi > lo)) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(rng_);
}

void ParticleSimulation::Play() {
    // Particles still alive from an earlier cycle are kept and count towards maxParticles.
    playing_ = emitting_ = true;
    cycleTime_ = 0;
    rateCarry_ = 0;
    // Bursts at the very start go out now, not a frame late.
    for (const Burst& b : settings_.bursts)
        if (b.time <= 0) Spawn(b.count);
    Rebuild();
}

void ParticleSimulation::Stop(bool clear) {
    playing_ = emitting_ = false;
    if (clear) Clear();
}

void ParticleSimulation::Clear() {
    live_.clear();
    drawn_.clear();
}

void ParticleSimulation::Emit(int count) {
    Spawn(count);
    Rebuild();
}

void ParticleSimulation::Spawn(int count) {
    const Settings& s = settings_;
    // Once the cap is reached the rest of the request is dropped, not postponed.
    for (int i = 0; i < count && static_cast<int>(live_.size()) < s.maxParticles; ++i) {
        Vec3 dir;
        if (s.shape == Shape::Sphere) {
            // Equal steps in z cover equal areas of a sphere, so a uniform z and angle favour no
            // direction.
            const float z = Random(-1, 1), a = Random(0, 2 * kPi), r = std::sqrt(std::max(0.0f, 1 - z * z));
            dir = {r * std::cos(a), r * std::sin(a), z};
        } else {
            // Uniform over the cap of the cone, around +y, then turned onto the axis.
            const float cosMax = std::cos(std::clamp(s.coneAngle, 0.0f, 180.0f) * kDeg2Rad);
            // At a coneAngle of 60, cosMax is 0.5 and y runs from 0.5 to 1; at 180 the cap is the
            // full sphere.
            const float y = Random(cosMax, 1), a = Random(0, 2 * kPi), r = std::sqrt(std::max(0.0f, 1 - y * y));
            const Vec3 local{r * std::cos(a), y, r * std::sin(a)};
            const Vec3 axis = s.direction.Normalized();
            const Vec3 turnAxis = Vec3::Cross(Vec3::Up(), axis);
            const float turn = std::acos(std::clamp(Vec3::Dot(Vec3::Up(), axis), -1.0f, 1.0f)) * kRad2Deg;
            // An axis along y leaves no usable cross product to turn around: straight up needs no
            // turn, and straight down is reached by negating y.
            dir = turnAxis.Length() > 1e-6f ? Quat::AngleAxis(turn, turnAxis) * local
                                            : (axis.y < 0 ? Vec3{local.x, -local.y, local.z} : local);
        }
        dir = rotation_ * dir;
        Live p;
        const Vec3 offset = dir * Random(0, s.radius);
        p.position = s.worldSpace ? position_ + offset : offset;
        p.velocity = dir * Random(s.speedMin, s.speedMax);
        if (!s.worldSpace) p.velocity = rotation_.Inverse() * p.velocity;
        p.age = 0;
        // The floor keeps Rebuild's division by lifetime away from zero.
        p.lifetime = std::max(1e-3f, Random(s.lifetimeMin, s.lifetimeMax));
        p.rotation = s.rotationSpeedMax > 0 ? Random(0, 360) : 0;
        p.spin = Random(-s.rotationSpeedMax, s.rotationSpeedMax);
        live_.push_back(p);
    }
}

void ParticleSimulation::Update(float dt, Vec3 position, Quat rotation) {
    position_ = position;
    rotation_ = rotation;
    dt = std::max(0.0f, dt);
    const Settings& s = settings_;

    // Age and move the living; drop the dead.
    for (Live& p : live_) {
        p.age += dt;
        p.velocity += s.gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // Removing the dead before emission frees their places under maxParticles for this same step.
    live_.erase(std::remove_if(live_.begin(), live_.end(), [](const Live& p) { return p.age >= p.lifetime; }), live_.end());

    if (emitting_ && dt > 0) {
        const float duration = std::max(1e-3f, s.duration);
        float left = dt;
        // Splits dt where cycles end: with duration 1, cycleTime_ 0.9 and dt 0.3, a looping system
        // takes a step of 0.1, restarts, then takes 0.2.
        while (left > 0 && emitting_) {
            const float step = std::min(left, duration - cycleTime_);
            const float from = cycleTime_, to = cycleTime_ + step;
            // The start is excluded and the end included, so a burst on the border of two steps
            // fires once; bursts at time 0 are left to Play and the loop restart.
            for (const Burst& b : s.bursts)
                if (b.time > from && b.time <= to) Spawn(b.count);
            // Fractions carry over: at 10 per second, a step of 0.25 gives 2.5, so 2 spawn now and
            // the remaining 0.5 makes the next such step spawn 3.
            rateCarry_ += s.rateOverTime * step;
            const int n = static_cast<int>(rateCarry_);
            rateCarry_ -= static_cast<float>(n);
            Spawn(n);
            cycleTime_ = to;
            left -= step;
            if (cycleTime_ >= duration) {
                if (s.loop) {
                    cycleTime_ = 0;
                    for (const Burst& b : s.bursts)
                        if (b.time <= 0) Spawn(b.count);
                } else {
                    emitting_ = false;
                }
            }
        }
    }
    // A one-shot system counts as playing until its last particle has died.
    if (playing_ && !emitting_ && live_.empty()) playing_ = false;
    Rebuild();
}

void ParticleSimulation::Rebuild() {
    const Settings& s = settings_;
    drawn_.resize(live_.size());
    for (size_t i = 0; i < live_.size(); ++i) {
        const Live& p = live_[i];
        // Stays below 1, because Update has already removed particles whose age reached their
        // lifetime.
        const float t = p.age / p.lifetime;
        Particle& d = drawn_[i];
        d.position = s.worldSpace ? p.position : position_ + rotation_ * p.position;
        d.size = Lerp(s.sizeStart, s.sizeEnd, t);
        d.rotation = p.rotation;
        d.color = s.colorOverLifetime.Evaluate(t);
    }
}

}  // namespace engine
