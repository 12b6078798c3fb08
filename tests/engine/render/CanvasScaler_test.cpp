/*
 * Checks the scale from a reference canvas to screens of several shapes, and that points convert
 * from screen to canvas and back. SetReference and SetScreenSize both come before any result is
 * read.
 */
#include "engine/render/CanvasScaler.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct ScaleCase {
    int width, height;
    // 0 follows the ratio of the widths, 1 that of the heights, and values between blend the two.
    float match;
    float scale;
};

class CanvasScalerTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScalerTest, ScalesTheReferenceToTheScreen) {
    const ScaleCase& c = GetParam();
    CanvasScaler s;
    s.SetReference({1080, 1920}, c.match);
    s.SetScreenSize(c.width, c.height);
    EXPECT_NEAR(s.Scale(), c.scale, 1e-4f);
    EXPECT_NEAR(s.CanvasSize().x * s.Scale(), c.width, 1e-2f);
    const Vec2 p = s.ScreenToCanvas({100, 50});
    EXPECT_NEAR(s.CanvasToScreen(p).x, 100, 1e-3f);
}

// In the last case the ratios are 1 for width and 0.5 for height. The logarithmic middle is the
// square root of 0.5, about 0.7071, where a plain average would give 0.75.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalerTest,
                         ::testing::Values(ScaleCase{540, 960, 0.5f, 0.5f},    // same shape
                                           ScaleCase{1080, 1920, 0, 1},
                                           ScaleCase{1080, 1200, 0, 1},        // match width
                                           ScaleCase{1080, 1200, 1, 0.625f},   // match height
                                           ScaleCase{1080, 960, 0.5f, 0.70710678f}));  // halfway, logarithmic

TEST(CanvasScaler, MatchingWidthKeepsTheReferenceWidth) {
    CanvasScaler s;
    s.SetReference({1080, 1920}, 0);
    s.SetScreenSize(720, 1600);
    EXPECT_NEAR(s.CanvasSize().x, 1080, 1e-2f);
    // The scale is 720 / 1080, two thirds, and 1600 divided by that is 2400.
    EXPECT_NEAR(s.CanvasSize().y, 2400, 1e-2f);
}

}  // namespace
}  // namespace engine
