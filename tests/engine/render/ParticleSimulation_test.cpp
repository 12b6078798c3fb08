/*
 * Tests that step a particle system by hand with fixed time steps and compare counts, positions,
 * sizes and colours with values worked out on paper. Each case starts from Quiet(), changes the
 * settings it needs, then drives the simulation through Play or Emit followed by Update. Emission
 * and ageing advance only by the seconds passed to Update, so results do not depend on the clock.
 * The last case checks the gradient on its own.
 */
#include "engine/render/ParticleSimulation.h"

#include <gtest/gtest.h>

#include "engine/render/ColorGradient.h"

namespace engine {
namespace {

// Equal minimum and maximum leave no randomness in lifetime or speed: a particle lives 1 s and
// covers 2 units per second. With a rate of 0, only bursts and Emit create particles.
ParticleSimulation::Settings Quiet() {
    ParticleSimulation::Settings s;
    s.rateOverTime = 0;
    s.lifetimeMin = s.lifetimeMax = 1;
    s.speedMin = s.speedMax = 2;
    return s;
}

TEST(ParticleSimulation, EmitsAtTheRateAndInBurstsEachCycle) {
    ParticleSimulation::Settings s = Quiet();
    s.rateOverTime = 10;
    s.duration = 1;
    // Outlives the 1.95 s simulated below, so no particle dies and the count equals the number
    // emitted.
    s.lifetimeMin = s.lifetimeMax = 10;
    s.bursts = {{0, 5}, {0.5f, 3}};
    ParticleSimulation p(s);
    p.Play();
    EXPECT_EQ(p.particleCount(), 5u);  // the burst at 0 at once
    for (int i = 0; i < 19; ++i) p.Update(0.05f, {});  // 0.95 s: both bursts and 9.5 by rate
    EXPECT_NEAR(static_cast<int>(p.particleCount()), 5 + 3 + 9, 1);
    for (int i = 0; i < 20; ++i) p.Update(0.05f, {});  // 1.95 s: looping, the bursts again
    EXPECT_NEAR(static_cast<int>(p.particleCount()), 2 * (5 + 3) + 19, 1);
    EXPECT_TRUE(p.IsPlaying());
    EXPECT_EQ(p.particles().size(), p.particleCount());
}

TEST(ParticleSimulation, StopEndsEmissionAndTheLivingDieOut) {
    ParticleSimulation::Settings s = Quiet();
    s.loop = false;
    s.duration = 0.2f;
    s.bursts = {{0, 4}};
    ParticleSimulation p(s);
    EXPECT_FALSE(p.IsPlaying());
    p.Play();
    p.Update(0.5f, {});
    EXPECT_FALSE(p.IsEmitting());  // one cycle only
    EXPECT_TRUE(p.IsPlaying());    // but its particles still live
    EXPECT_EQ(p.particleCount(), 4u);
    // 1.1 s in total, past the 1 s lifetime of the burst.
    p.Update(0.6f, {});
    EXPECT_EQ(p.particleCount(), 0u);
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_FALSE(p.IsAlive());

    s.loop = true;
    ParticleSimulation q(s);
    q.Play();
    q.Stop();
    // Unlike p, whose cycle ran out, an explicit Stop ends playing at once even though the burst's
    // particles live on.
    EXPECT_FALSE(q.IsPlaying());
    EXPECT_TRUE(q.IsAlive());
    q.Update(2, {});
    EXPECT_FALSE(q.IsAlive());
    q.Play();
    // With true the living particles are removed too, without waiting for an Update.
    q.Stop(true);
    EXPECT_EQ(q.particleCount(), 0u);
}

TEST(ParticleSimulation, ParticlesFlyFromTheEmitterAndAgeIntoTheirColours) {
    ParticleSimulation::Settings s = Quiet();
    s.coneAngle = 0;  // straight along the axis
    s.direction = {0, 0, 1};
    s.sizeStart = 1;
    s.sizeEnd = 0;
    s.colorOverLifetime = ColorGradient(Color(1, 0, 0, 1), Color(0, 0, 1, 0));
    ParticleSimulation p(s);
    // A zero-length step moves the emitter to x = 5 without ageing anything, so Emit starts there.
    p.Update(0, {5, 0, 0});
    p.Emit(3);
    p.Update(0.5f, {50, 0, 0});  // moving the emitter later does not drag world-space particles
    ASSERT_EQ(p.particles().size(), 3u);
    for (const Particle& q : p.particles()) {
        EXPECT_NEAR(q.position.x, 5, 1e-4f);
        EXPECT_NEAR(q.position.z, 1, 1e-4f);  // 2 units/s for 0.5 s
        EXPECT_NEAR(q.size, 0.5f, 1e-4f);
        // Age 0.5 of lifetime 1 is halfway along the gradient: red and alpha both fall from 1 to
        // 0.
        EXPECT_NEAR(q.color.r, 0.5f, 1e-4f);
        EXPECT_NEAR(q.color.a, 0.5f, 1e-4f);
    }
    // The emitter's rotation turns the cone: facing +x now.
    p.Clear();
    p.Update(0, {}, Quat::Euler(0, 90, 0));
    p.Emit(1);
    p.Update(0.5f, {}, Quat::Euler(0, 90, 0));
    EXPECT_NEAR(p.particles()[0].position.x, 1, 1e-4f);
}

TEST(ParticleSimulation, GravityCapAndSeedAreHonoured) {
    ParticleSimulation::Settings s = Quiet();
    s.speedMin = s.speedMax = 0;
    s.gravity = {0, -10, 0};
    s.maxParticles = 7;
    ParticleSimulation p(s);
    p.Emit(20);
    EXPECT_EQ(p.particleCount(), 7u);
    p.Update(0.5f, {});
    // v = -10 * 0.5 = -5, then y = -5 * 0.5 = -2.5; exact integration would give -1.25.
    EXPECT_NEAR(p.particles()[0].position.y, -2.5f, 1e-4f);  // semi-implicit: v then x, one step

    s = Quiet();
    s.shape = ParticleSimulation::Shape::Sphere;
    ParticleSimulation a(s, 42), b(s, 42);
    a.Emit(5);
    b.Emit(5);
    a.Update(0.3f, {});
    b.Update(0.3f, {});
    // Exact equality, since equal seeds and equal calls must repeat the same numbers.
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
}

TEST(ColorGradient, InterpolatesBetweenSortedKeys) {
    // Keys are given out of order on purpose. At 0.25 the colour is midway between red at 0 and
    // green at 0.5; times outside 0..1 take the nearest end key.
    const ColorGradient g({{1, Color(0, 0, 1)}, {0, Color(1, 0, 0)}, {0.5f, Color(0, 1, 0)}});
    EXPECT_EQ(g.Evaluate(-1), Color(1, 0, 0));
    EXPECT_EQ(g.Evaluate(0.25f), Color(0.5f, 0.5f, 0));
    EXPECT_EQ(g.Evaluate(0.75f), Color(0, 0.5f, 0.5f));
    EXPECT_EQ(g.Evaluate(2), Color(0, 0, 1));
}

}  // namespace
}  // namespace engine
