#include "engine/render/TrailSimulation.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TrailSimulation::Settings Short() {
    TrailSimulation::Settings s;
    s.time = 1;
    s.minVertexDistance = 0.5f;
    s.widthStart = 1;
    s.widthEnd = 0;
    s.colorGradient = ColorGradient(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    return s;
}

TEST(TrailSimulation, LaysPointsAsItMovesAndDropsThemWhenOld) {
    TrailSimulation t(Short());
    for (int i = 0; i <= 10; ++i) t.Update(0.1f, {0, 0, i * 0.2f});  // 2 units in 1 s
    const auto pts = t.points();
    ASSERT_GE(pts.size(), 4u);
    EXPECT_EQ(pts.back().position, Vec3(0, 0, 2));  // the head is where the emitter is
    EXPECT_FLOAT_EQ(pts.back().width, 1);
    for (size_t i = 1; i < pts.size(); ++i) {
        EXPECT_GT(pts[i].position.z, pts[i - 1].position.z);  // oldest first
        EXPECT_GE(pts[i].color.a, pts[i - 1].color.a);        // fading towards the tail
        EXPECT_GE(pts[i].width, pts[i - 1].width);
    }
    // Points older than the trail's time are gone.
    for (const RibbonPoint& p : pts) EXPECT_GT(p.color.a, 0);
    EXPECT_GT(pts.front().position.z, 0);
}

TEST(TrailSimulation, StoppingTheEmissionLetsTheTrailShrinkAway) {
    TrailSimulation t(Short());
    for (int i = 0; i < 5; ++i) t.Update(0.1f, {i * 1.0f, 0, 0});
    ASSERT_EQ(t.points().size(), 5u);
    t.emitting = false;
    t.Update(0.1f, {10, 0, 0});
    EXPECT_EQ(t.points().size(), 5u);  // no new point while not emitting
    EXPECT_NE(t.points().back().position, Vec3(10, 0, 0));
    t.Update(1.0f, {20, 0, 0});
    EXPECT_TRUE(t.points().empty());
    t.emitting = true;
    t.Update(0.1f, {0, 0, 0});
    t.Clear();
    EXPECT_TRUE(t.points().empty());
}

}  // namespace
}  // namespace engine
