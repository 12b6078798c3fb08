/*
 * Pins down the easing curves with three tables, each run by its own parameterized test. The first
 * fixes both ends and one inner value per curve, the second compares pairs of curves over a grid,
 * and the third covers flashes with a given count and period. The tests share no state, and a
 * curve added to the enum is covered only once it has rows here.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// One inner point of a curve: at t the result should be expected. The name labels failures and
// also becomes the test name, so it must be unique and hold only letters, digits or underscores.
struct EaseCase {
    Ease ease;
    const char* name;
    float t;
    float expected;
};

class EaseEnds : public testing::TestWithParam<EaseCase> {};

TEST_P(EaseEnds, StartsAtZeroEndsAtOneAndPassesItsMidpoint) {
    const EaseCase& c = GetParam();
    EXPECT_FLOAT_EQ(EvaluateEase(c.ease, 0.0f), 0.0f) << c.name;
    EXPECT_FLOAT_EQ(EvaluateEase(c.ease, 1.0f), 1.0f) << c.name;
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << c.name << " at " << c.t;
    // Outside the range the ends hold.
    EXPECT_FLOAT_EQ(EvaluateEase(c.ease, -0.5f), 0.0f) << c.name;
    // Input beyond 1 must return exactly the end value, also for curves such as OutBack that rise
    // above 1 on their way.
    EXPECT_FLOAT_EQ(EvaluateEase(c.ease, 1.5f), 1.0f) << c.name;
}

// Most in-out curves are probed at 0.25, since their half-turn symmetry makes them 0.5 at the
// middle whatever their shape; InOutQuad gives 2 * 0.25 * 0.25 = 0.125. InBack is expected below 0
// and OutBack above 1, so results must not be clamped to that range.
INSTANTIATE_TEST_SUITE_P(
    AllEases, EaseEnds,
    testing::Values(EaseCase{Ease::Linear, "Linear", 0.25f, 0.25f},
                    EaseCase{Ease::InSine, "InSine", 0.5f, 0.2928932f},
                    EaseCase{Ease::OutSine, "OutSine", 0.5f, 0.7071068f},
                    EaseCase{Ease::InOutSine, "InOutSine", 0.25f, 0.1464466f},
                    EaseCase{Ease::InQuad, "InQuad", 0.5f, 0.25f},
                    EaseCase{Ease::OutQuad, "OutQuad", 0.5f, 0.75f},
                    EaseCase{Ease::InOutQuad, "InOutQuad", 0.25f, 0.125f},
                    EaseCase{Ease::InCubic, "InCubic", 0.5f, 0.125f},
                    EaseCase{Ease::OutCubic, "OutCubic", 0.5f, 0.875f},
                    EaseCase{Ease::InOutCubic, "InOutCubic", 0.25f, 0.0625f},
                    EaseCase{Ease::InBack, "InBack", 0.5f, -0.0876975f},
                    EaseCase{Ease::OutBack, "OutBack", 0.5f, 1.0876975f},
                    EaseCase{Ease::InOutBack, "InOutBack", 0.5f, 0.5f},
                    EaseCase{Ease::InBounce, "InBounce", 0.5f, 0.234375f},
                    EaseCase{Ease::OutBounce, "OutBounce", 0.5f, 0.765625f},
                    EaseCase{Ease::InOutBounce, "InOutBounce", 0.25f, 0.1171875f},
                    // With the default overshoot a flash runs once: the plain curve of its kind.
                    EaseCase{Ease::Flash, "Flash", 0.25f, 0.25f},
                    EaseCase{Ease::InFlash, "InFlash", 0.5f, 0.25f},
                    EaseCase{Ease::OutFlash, "OutFlash", 0.5f, 0.75f},
                    EaseCase{Ease::InOutFlash, "InOutFlash", 0.25f, 0.125f}),
    [](const testing::TestParamInfo<EaseCase>& info) { return std::string(info.param.name); });

// An out ease is its in ease turned half a turn: in(t) = 1 - out(1 - t); an in-out ease is its own
// half-turn. Checked on a grid, so a wrong curve anywhere between the table's points shows.
struct MirrorCase {
    // For an in-out ease both fields hold the same curve, which is then compared with its own
    // half-turn.
    Ease in, out;
    const char* name;
};

class EaseMirror : public testing::TestWithParam<MirrorCase> {};

TEST_P(EaseMirror, OutIsInTurnedHalfATurn) {
    const MirrorCase& c = GetParam();
    for (int i = 0; i <= 64; ++i) {
        // Multiples of 1/64 are exact in a float, and so is 1 - t, so the tolerance is left for
        // the curves themselves.
        const float t = static_cast<float>(i) / 64;
        // For the quad pair at 0.25: in gives 0.0625, out at 0.75 gives 0.9375, and 1 - 0.9375 is
        // 0.0625 again.
        EXPECT_NEAR(EvaluateEase(c.in, t), 1.0f - EvaluateEase(c.out, 1.0f - t), 1e-5f) << c.name << " at " << t;
    }
}

// InOutBack gains most from this check, because the first table probes it only at its middle.
INSTANTIATE_TEST_SUITE_P(Pairs,
                         EaseMirror,
                         testing::Values(MirrorCase{Ease::Linear, Ease::Linear, "Linear"},
                                         MirrorCase{Ease::InSine, Ease::OutSine, "Sine"},
                                         MirrorCase{Ease::InQuad, Ease::OutQuad, "Quad"},
                                         MirrorCase{Ease::InCubic, Ease::OutCubic, "Cubic"},
                                         MirrorCase{Ease::InBack, Ease::OutBack, "Back"},
                                         MirrorCase{Ease::InBounce, Ease::OutBounce, "Bounce"},
                                         MirrorCase{Ease::InFlash, Ease::OutFlash, "Flash"},
                                         MirrorCase{Ease::InOutSine, Ease::InOutSine, "InOutSine"},
                                         MirrorCase{Ease::InOutQuad, Ease::InOutQuad, "InOutQuad"},
                                         MirrorCase{Ease::InOutCubic, Ease::InOutCubic, "InOutCubic"},
                                         MirrorCase{Ease::InOutBack, Ease::InOutBack, "InOutBack"},
                                         MirrorCase{Ease::InOutBounce, Ease::InOutBounce, "InOutBounce"},
                                         MirrorCase{Ease::InOutFlash, Ease::InOutFlash, "InOutFlash"}),
                         [](const testing::TestParamInfo<MirrorCase>& info) { return std::string(info.param.name); });

// Flashes is the number of runs between the two ends, with its fraction dropped; period changes
// how strong the flashing is over time, and 0 leaves it as it is.
struct FlashCase {
    Ease ease;
    float flashes;
    float period;
    float t;
    float expected;
};

class FlashRuns : public testing::TestWithParam<FlashCase> {};

TEST_P(FlashRuns, RunsBetweenTheEndsTheGivenNumberOfTimes) {
    const FlashCase& c = GetParam();
    // The rows have no names, so the message prints the settings to tell which one failed.
    EXPECT_NEAR(EvaluateEase(c.ease, c.t, c.flashes, c.period), c.expected, 1e-5f)
        << "flashes " << c.flashes << " period " << c.period << " at " << c.t;
}

INSTANTIATE_TEST_SUITE_P(
    Counts, FlashRuns,
    testing::Values(FlashCase{Ease::Flash, 2, 0, 0.5f, 1.0f},      // at the end value halfway
                    FlashCase{Ease::Flash, 2, 0, 0.75f, 0.5f},     // on the way back
                    FlashCase{Ease::Flash, 2, 0, 1.0f, 0.0f},      // even count: back on the start
                    FlashCase{Ease::Flash, 3, 0, 1.0f / 3, 1.0f},
                    FlashCase{Ease::Flash, 3, 0, 0.5f, 0.5f},
                    FlashCase{Ease::Flash, 3, 0, 1.0f, 1.0f},      // odd count: on the end value
                    FlashCase{Ease::Flash, 3.9f, 0, 1.0f, 1.0f},   // whole flashes only
                    FlashCase{Ease::OutFlash, 2, 0, 0.25f, 0.75f},
                    FlashCase{Ease::OutFlash, 2, 0, 0.625f, 0.9375f},  // the way back mirrors the way out
                    FlashCase{Ease::InFlash, 2, 0, 0.75f, 0.25f},
                    FlashCase{Ease::Flash, 2, 1, 1.0f, 1.0f},      // full period fades the flashing out
                    FlashCase{Ease::Flash, 2, 1, 0.75f, 0.875f},
                    FlashCase{Ease::Flash, 3, -1, 1.0f / 3, 1.0f / 3}));  // negative period deepens it

}  // namespace
