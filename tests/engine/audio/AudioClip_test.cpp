/*
 * Checks that a clip made from float or 16-bit samples measures its length in frames, refuses
 * sample counts that don't fill whole frames, and clips out-of-range values when it converts.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine {
namespace {

TEST(AudioClip, DurationCountsFramesNotSamples) {
    const AudioClip mono("m", std::vector<float>(44100), 1);
    const AudioClip stereo("s", std::vector<int16_t>(44100), 2);
    // 44100 samples are 44100 mono frames, 1 s, but 22050 stereo frames, 0.5 s.
    EXPECT_DOUBLE_EQ(mono.Duration(), 1.0);
    EXPECT_DOUBLE_EQ(stereo.Duration(), 0.5);
    EXPECT_EQ(stereo.FrameCount(), 22050u);
    EXPECT_EQ(stereo.Name(), "s");
    EXPECT_TRUE(AudioClip().Empty());
    EXPECT_DOUBLE_EQ(AudioClip().Duration(), 0.0);
}

TEST(AudioClip, RejectsBadLayouts) {
    EXPECT_THROW(AudioClip("x", std::vector<float>(10), 3), std::invalid_argument);
    EXPECT_THROW(AudioClip("x", std::vector<int16_t>(11), 2), std::invalid_argument);
}

TEST(AudioClip, ConvertsFloatToInt16WithClipping) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const AudioClip clip("c", std::vector<float>{0.0f, 1.0f, -1.0f, 0.5f, 3.0f, -3.0f, nan}, 1);
    // The factor is 32767, so 0.5 becomes 16383.5 and rounds to 16384; NaN gives 0.
    const std::vector<int16_t> expected{0, 32767, -32767, 16384, 32767, -32767, 0};
    EXPECT_EQ(clip.ToInt16(), expected);
    EXPECT_FLOAT_EQ(clip.SampleAt(4), 1.0f);

    // Going to float divides by 32768: -16384 / 32768 = -0.5.
    const AudioClip pcm("p", std::vector<int16_t>{-16384, 8192}, 1);
    EXPECT_FLOAT_EQ(pcm.SampleAt(0), -0.5f);
    EXPECT_FLOAT_EQ(pcm.Peak(), 0.5f);
    EXPECT_EQ(pcm.ToInt16(), (std::vector<int16_t>{-16384, 8192}));
}

}  // namespace
}  // namespace engine
