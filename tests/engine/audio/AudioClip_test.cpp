#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace engine {
namespace {

uint32_t ReadU32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t ReadU16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

TEST(AudioClip, DurationCountsFramesNotSamples) {
    const AudioClip mono("m", std::vector<float>(44100), 1);
    const AudioClip stereo("s", std::vector<int16_t>(44100), 2);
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
    const std::vector<int16_t> expected{0, 32767, -32767, 16384, 32767, -32767, 0};
    EXPECT_EQ(clip.ToInt16(), expected);
    EXPECT_FLOAT_EQ(clip.SampleAt(4), 1.0f);

    const AudioClip pcm("p", std::vector<int16_t>{-16384, 8192}, 1);
    EXPECT_FLOAT_EQ(pcm.SampleAt(0), -0.5f);
    EXPECT_FLOAT_EQ(pcm.Peak(), 0.5f);
    EXPECT_EQ(pcm.ToInt16(), (std::vector<int16_t>{-16384, 8192}));
}

TEST(AudioClip, WavImageHasHeaderAndSamples) {
    const AudioClip clip("w", std::vector<int16_t>{1, -2, 300, -32768}, 2);
    const std::vector<uint8_t> wav = clip.ToWav();
    ASSERT_EQ(wav.size(), 44u + 8u);
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    EXPECT_EQ(ReadU32(wav, 4), wav.size() - 8);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(ReadU16(wav, 20), 1);      // PCM
    EXPECT_EQ(ReadU16(wav, 22), 2);      // channels
    EXPECT_EQ(ReadU32(wav, 24), 44100u);
    EXPECT_EQ(ReadU32(wav, 28), 44100u * 4);
    EXPECT_EQ(ReadU16(wav, 32), 4);      // block align
    EXPECT_EQ(ReadU16(wav, 34), 16);     // bits
    EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
    EXPECT_EQ(ReadU32(wav, 40), 8u);
    const int16_t expected[] = {1, -2, 300, -32768};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(static_cast<int16_t>(ReadU16(wav, 44 + 2 * i)), expected[i]);
}

}  // namespace
}  // namespace engine
