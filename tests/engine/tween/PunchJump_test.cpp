/*
 * Checks punch and jump tweens from two sides. The curve tests sample PunchTween::OffsetAt and
 * JumpTween::Evaluate directly at chosen progress values, with no engine running. The other tests
 * create an Engine first, start a tween on a transform, step frames and compare the transform with
 * values worked out by hand. Where points along the way are predicted, linear ease keeps progress
 * equal to elapsed time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/JumpTween.h"
#include "engine/tween/PunchTween.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// What ShapeOf reports about a curve: its bounds, how often it turns round, and the values at the
// turning points in order. The bounds start at 0, the resting offset, so a curve that stays on one
// side leaves the other bound at 0.
struct Shape {
    float highest = 0;
    float lowest = 0;
    int reversals = 0;
    std::vector<float> extremes;
};

// Walks the punch's curve finely along x.
Shape ShapeOf(const PunchTween& punch) {
    Shape s;
    float previous = 0, direction = 0;
    const int steps = 20000;
    for (int i = 1; i <= steps; ++i) {
        const float x = punch.OffsetAt(static_cast<float>(i) / steps).x;
        s.highest = std::max(s.highest, x);
        s.lowest = std::min(s.lowest, x);
        const float d = x - previous;
        // Equal neighbours say nothing about direction and are skipped, so a flat stretch at a
        // peak is not taken for a turn.
        if (d != 0) {
            const float dir = d > 0 ? 1.0f : -1.0f;
            if (direction != 0 && dir != direction) {
                ++s.reversals;
                // The turn is noticed one sample late, so the extreme is the previous sample: for
                // 0.8, 0.9, 0.85 the value stored is 0.9.
                s.extremes.push_back(previous);
            }
            direction = dir;
        }
        previous = x;
    }
    return s;
}

TEST(PunchTest, SwingsRoughlyItsVibrationsWithShrinkingSwingsAndComesBack) {
    PunchTween punch(nullptr, [] { return Vec3{}; }, [](Vec3) {}, {1, 0, 0}, 1.0f, 10, 1.0f);
    punch.SetEase(Ease::Linear);
    const Shape s = ShapeOf(punch);
    EXPECT_NEAR(s.highest, 1.0f, 2e-3f);
    EXPECT_LE(s.highest, 1.0f);
    EXPECT_LT(s.lowest, -0.5f);  // swings back past the start with full elasticity
    EXPECT_GE(s.reversals, 8);
    EXPECT_LE(s.reversals, 10);
    // Absolute sizes show the shrinking and the sign of the product shows the alternation: 0.8
    // then -0.6 gives -0.48 and passes both.
    for (size_t i = 1; i < s.extremes.size(); ++i) {
        EXPECT_LT(std::fabs(s.extremes[i]), std::fabs(s.extremes[i - 1])) << i;
        EXPECT_LT(s.extremes[i] * s.extremes[i - 1], 0.0f) << "swings alternate sides " << i;
    }
    EXPECT_EQ(punch.OffsetAt(1.0f), Vec3::Zero());
}

TEST(PunchTest, WithoutElasticityItNeverSwingsPastTheStart) {
    PunchTween punch(nullptr, [] { return Vec3{}; }, [](Vec3) {}, {2, 0, 0}, 1.0f, 10, 0.0f);
    punch.SetEase(Ease::Linear);
    const Shape s = ShapeOf(punch);
    EXPECT_NEAR(s.highest, 2.0f, 4e-3f);
    EXPECT_LE(s.highest, 2.0f);
    EXPECT_GE(s.lowest, 0.0f);
}

class PunchScaleTest : public testing::Test {
protected:
    Engine engine;
    Transform* token = GameObject::Create("token")->transform();
};

TEST_F(PunchScaleTest, AShortPunchIsOnePopAndEndsOnTheOriginalScale) {
    // A car token's pop: 0.2 s with 10 vibrations per second is a single out-and-back.
    TweenHandle h = Tweens::PunchScale(token, {0.5f, 0.5f, 1.0f}, 0.2f, 10, 1.0f).SetEase(Ease::Flash);
    float highestX = 1, highestZ = 1;
    int frames = 0;
    while (h.IsActive() && frames < 100) {
        engine.Frame(1.0f / 64);
        ++frames;
        highestX = std::max(highestX, token->localScale().x);
        highestZ = std::max(highestZ, token->localScale().z);
        EXPECT_GE(token->localScale().x, 1.0f - 1e-5f);
    }
    // 0.2 s at 64 frames per second is 12.8 frames, so the tween ends in the 13th.
    EXPECT_EQ(frames, 13);
    EXPECT_EQ(token->localScale(), Vec3::One());
    EXPECT_GT(highestX, 1.4f);
    EXPECT_LE(highestX, 1.5f + 1e-5f);
    EXPECT_LE(highestZ, 2.0f + 1e-5f);
    EXPECT_GT(highestZ, 1.8f);
}

TEST_F(PunchScaleTest, PunchOfPositionIsLocalAndReturns) {
    token->SetLocalPosition({3, 1, 0});
    Tweens::PunchPosition(token, {0, 2, 0}, 0.5f, 10, 1.0f).SetDelay(0.1f);
    // 40 frames are 0.625 s, just past the 0.1 s delay plus the 0.5 s punch.
    for (int i = 0; i < 40; ++i) engine.Frame(1.0f / 64);
    EXPECT_EQ(token->localPosition(), (Vec3{3, 1, 0}));
}

TEST(JumpTest, ReachesItsHeightMidHopAndLandsOnTheEndPoint) {
    Engine engine;
    Transform* car = GameObject::Create("car")->transform();
    TweenHandle h = Tweens::Jump(car, {10, 0, 20}, 4, 2, 2.0f).SetEase(Ease::Linear);
    // Eight frames of 0.25 s fill the 2 s, four to a hop. A quarter into a hop the height is 4 * 4
    // * 0.25 * 0.75 = 3 and halfway it is 4, while x and z advance by 1.25 and 2.5 a frame.
    const Vec3 expected[] = {{1.25f, 3, 2.5f}, {2.5f, 4, 5}, {3.75f, 3, 7.5f}, {5, 0, 10},
                             {6.25f, 3, 12.5f}, {7.5f, 4, 15}, {8.75f, 3, 17.5f}, {10, 0, 20}};
    for (const Vec3& e : expected) {
        engine.Frame(0.25f);
        EXPECT_NEAR(car->position().x, e.x, 1e-4f);
        EXPECT_NEAR(car->position().y, e.y, 1e-4f);
        EXPECT_NEAR(car->position().z, e.z, 1e-4f);
    }
    EXPECT_EQ(car->position(), (Vec3{10, 0, 20}));
    EXPECT_FALSE(h.IsActive());
}

TEST(JumpTest, CurveRidesOnTheLineBetweenDifferentHeights) {
    // One hop from ground to a ledge 2 up: the arc's top is 4 above the line's middle.
    EXPECT_NEAR(JumpTween::Evaluate({0, 0, 0}, {0, 2, 0}, 4, 1, 0.5f).y, 5.0f, 1e-5f);
    // Three hops: the first peaks at a sixth of the way.
    const Vec3 p = JumpTween::Evaluate({0, 0, 0}, {6, 0, 0}, 1, 3, 1.0f / 6);
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.y, 1.0f, 1e-5f);
    EXPECT_NEAR(JumpTween::Evaluate({0, 0, 0}, {6, 0, 0}, 1, 3, 1.0f / 3).y, 0.0f, 1e-5f);
}

}  // namespace
