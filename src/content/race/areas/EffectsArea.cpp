/*
 * Turns a table of constants into four particle systems, each on an object of its own, and hands
 * them to one ParticleManager. Make copies a row into the system's settings, and BuildEffects
 * picks rows by position, so table order and indices have to change together.
 */
#include "content/race/areas/EffectsArea.h"

#include "engine/GameObject.h"
#include "engine/render/ColorGradient.h"
#include "engine/scene3d/ParticleSystem.h"
#include "game/race/ParticleManager.h"

using namespace engine;

namespace content::race_areas {
namespace {

// The presets: what each effect looks like.
struct Preset {
    const char* name;
    float rate;
    // Each row uses either a steady rate, with loop on, or a single burst, with loop off; the
    // other value is 0.
    int burst;
    float lifeMin, lifeMax, speedMin, speedMax, sizeStart, sizeEnd, cone, radius;
    Vec3 direction, gravity;
    Color from, to;
    bool loop, worldSpace;
};

// Speed lines cover between 140 * 0.5 = 70 and 180 * 0.8 = 144 units in their lifetime, so
// changing speed or lifetime also changes how far they reach.
constexpr Preset kPresets[] = {
    // Speed lines: long-lived streaks rushing back past the camera from ahead of the car.
    {"SpeedLines", 90, 0, 0.5f, 0.8f, 140, 180, 0.18f, 0.12f, 8, 12, {0, 0, -1}, {}, Color{1, 1, 1, 0.85f},
     Color{1, 1, 1, 0}, true, false},
    {"CarCollide", 0, 40, 0.25f, 0.6f, 6, 14, 0.35f, 0.05f, 80, 0.3f, {0, 1, 0}, {0, -12, 0}, Color{1, 0.9f, 0.4f, 1},
     Color{1, 0.3f, 0.05f, 0}, false, true},
    {"CelebrationConfetti", 0, 160, 1.5f, 2.5f, 8, 16, 0.3f, 0.25f, 40, 1, {0, 1, 0}, {0, -6, 0},
     Color{1, 0.4f, 0.7f, 1}, Color{0.3f, 0.8f, 1, 0.2f}, false, true},
    {"BoosterParticle", 30, 0, 0.4f, 0.7f, 2, 4, 0.4f, 0.05f, 20, 1, {0, 1, 0}, {}, Color{0.3f, 0.8f, 1, 0.9f},
     Color{0.3f, 0.8f, 1, 0}, true, true},
};

ParticleSystem* Make(const Preset& p) {
    GameObject* o = GameObject::Create(p.name);
    auto* ps = o->AddComponent<ParticleSystem>();
    auto& s = ps->settings();
    s.loop = p.loop;
    s.rateOverTime = p.rate;
    // The burst fires at time 0; rows with a burst of 0 add no entry.
    if (p.burst > 0) s.bursts.push_back({0, p.burst});
    s.lifetimeMin = p.lifeMin;
    s.lifetimeMax = p.lifeMax;
    s.speedMin = p.speedMin;
    s.speedMax = p.speedMax;
    s.sizeStart = p.sizeStart;
    s.sizeEnd = p.sizeEnd;
    s.coneAngle = p.cone;
    s.radius = p.radius;
    s.direction = p.direction;
    s.gravity = p.gravity;
    s.colorOverLifetime = ColorGradient(p.from, p.to);
    s.worldSpace = p.worldSpace;
    // Leaves room for the largest row, the 160 confetti pieces; the speed lines need at most about
    // 90 * 0.8 = 72.
    s.maxParticles = 300;
    return ps;
}

}  // namespace

ParticleManager* BuildEffects() {
    auto* m = GameObject::Create("ParticleManager")->AddComponent<ParticleManager>();
    m->speedLines = Make(kPresets[0]);
    m->carCollide = Make(kPresets[1]);
    m->celebrationConfetti = Make(kPresets[2]);
    m->boosterParticle = Make(kPresets[3]);
    return m;
}

}  // namespace content::race_areas
