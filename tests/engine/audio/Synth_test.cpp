/*
 * Tests the sound generator by measuring its output instead of comparing stored samples. Render()
 * turns a Tone into floats; pitch is then read by counting zero crossings and loudness by peak and
 * RMS. LowPass(), Mix(), Normalize() and RotateToZeroCrossing() change the buffer they are given,
 * so a value needed from the old contents has to be taken first.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

// Counts the steps from below zero to zero or above, one for a cycle: {-1, 0, 1, -1, 2} gives 2. A
// wave that starts at 0 has no crossing there, so the count can be one short.
int RisingCrossings(std::span<const float> s) {
    int n = 0;
    for (size_t i = 1; i < s.size(); ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++n;
    return n;
}

std::vector<float> Sine(float hz, float seconds, float gain = 1) {
    return Synth::Render({.wave = Waveform::Sine, .startHz = hz, .endHz = hz, .length = seconds, .gain = gain});
}

TEST(Synth, OscillatorsStayInRangeAndHaveTheirShape) {
    for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Triangle}) {
        double sum = 0, lo = 1, hi = -1;
        for (int i = 0; i < 1000; ++i) {
            // Phase is counted in cycles; the added 3 shows that whole cycles make no difference.
            const float v = Synth::Oscillate(w, i / 1000.0 + 3.0);
            ASSERT_GE(v, -1.0f);
            ASSERT_LE(v, 1.0f);
            sum += v;
            lo = std::min<double>(lo, v);
            hi = std::max<double>(hi, v);
        }
        EXPECT_NEAR(sum / 1000, 0.0, 0.01) << static_cast<int>(w);  // no offset
        EXPECT_GT(hi - lo, 1.9) << static_cast<int>(w);             // full swing
    }
    EXPECT_NEAR(Synth::Oscillate(Waveform::Sine, 0.25), 1.0f, 1e-6);
    EXPECT_NEAR(Synth::Oscillate(Waveform::Triangle, 0.25), 1.0f, 1e-6);
    EXPECT_NEAR(Synth::Oscillate(Waveform::Triangle, 0.75), -1.0f, 1e-6);
    EXPECT_NEAR(Synth::Oscillate(Waveform::Saw, 0.0), 0.0f, 1e-6);
    // In the first half of the cycle the saw is twice the phase: 2 * 0.49 = 0.98.
    EXPECT_NEAR(Synth::Oscillate(Waveform::Saw, 0.49), 0.98f, 1e-5);
    // The third argument is the part of the cycle spent high: 0.2 lies inside 0.25, 0.3 outside.
    EXPECT_EQ(Synth::Oscillate(Waveform::Square, 0.2, 0.25f), 1.0f);
    EXPECT_EQ(Synth::Oscillate(Waveform::Square, 0.3, 0.25f), -1.0f);
}

TEST(Synth, RendersTheAskedPitchAndSweep) {
    const std::vector<float> a = Sine(441, 1.0f);
    EXPECT_EQ(a.size(), 44100u);
    EXPECT_NEAR(RisingCrossings(a), 441, 1);

    // An exponential sweep from f0 to f1 over T seconds makes T (f1 - f0) / ln(f1 / f0) cycles.
    const std::vector<float> sweep =
        Synth::Render({.wave = Waveform::Sine, .startHz = 200, .endHz = 800, .length = 1.0f});
    EXPECT_NEAR(RisingCrossings(sweep), 600.0 / std::log(4.0), 1.5);
    const size_t tenth = sweep.size() / 10;
    const int early = RisingCrossings(std::span(sweep).first(tenth));
    const int late = RisingCrossings(std::span(sweep).last(tenth));
    // The first tenth holds about 21 cycles and the last about 75, a ratio near 3.5.
    EXPECT_GT(late, 3 * early);
}

TEST(Synth, EnvelopeShapesTheLevel) {
    const Adsr env{0.1f, 0.2f, 0.5f, 0.1f};
    struct Case {
        float t, level;
    };
    // The level rises for 0.1 s, falls to 0.5 over 0.2 s and is released in the last 0.1 s. At
    // 0.95 s half of the release is over, so 0.5 has dropped to 0.25; outside the note it is 0.
    for (Case c : {Case{0.0f, 0.0f}, {0.05f, 0.5f}, {0.1f, 1.0f}, {0.3f, 0.5f}, {0.6f, 0.5f}, {0.95f, 0.25f},
                   {1.0f, 0.0f}, {1.5f, 0.0f}, {-0.1f, 0.0f}})
        EXPECT_NEAR(env.Level(c.t, 1.0f), c.level, 1e-4) << c.t;
    EXPECT_FLOAT_EQ(Adsr{}.Level(0.5f, 1.0f), 1.0f);

    const std::vector<float> note =
        Synth::Render({.wave = Waveform::Square, .startHz = 100, .endHz = 100, .length = 1.0f, .envelope = env});
    // From 0.4 to 0.5 s the envelope holds, so the square wave's peak is the sustain level itself.
    EXPECT_NEAR(Synth::Peak(std::span(note).subspan(Synth::Frames(0.4f), Synth::Frames(0.1f))), 0.5f, 1e-3);
    EXPECT_LT(std::fabs(note.back()), 0.01f);
}

TEST(Synth, NoiseIsRepeatableBySeedAndInRange) {
    const Tone tone{.wave = Waveform::Noise, .length = 0.5f, .seed = 42};
    const std::vector<float> a = Synth::Render(tone);
    // A second render must start from the seed again, not go on from the first one's random state.
    EXPECT_EQ(a, Synth::Render(tone));
    Tone other = tone;
    other.seed = 43;
    EXPECT_NE(a, Synth::Render(other));
    EXPECT_LE(Synth::Peak(a), 1.0f);
    EXPECT_NEAR(std::accumulate(a.begin(), a.end(), 0.0) / static_cast<double>(a.size()), 0.0, 0.02);
    EXPECT_NEAR(Synth::Rms(a), 1.0 / std::sqrt(3.0), 0.02);  // uniform in [-1, 1]
}

TEST(Synth, LowPassKeepsLowsAndCutsHighs) {
    std::vector<float> low = Sine(100, 0.5f);
    std::vector<float> high = Sine(8000, 0.5f);
    const float lowRms = Synth::Rms(low), highRms = Synth::Rms(high);
    // Start and end cutoff are equal, so the filter stays at 500 Hz.
    Synth::LowPass(low, 500, 500);
    Synth::LowPass(high, 500, 500);
    EXPECT_GT(Synth::Rms(low), 0.9f * lowRms);
    EXPECT_LT(Synth::Rms(high), 0.1f * highRms);

    // A sweeping cutoff lets more through at the open end.
    std::vector<float> opening = Synth::Render({.wave = Waveform::Noise, .length = 1.0f, .seed = 5});
    Synth::LowPass(opening, 200, 8000);
    const size_t tenth = opening.size() / 10;
    EXPECT_GT(Synth::Rms(std::span(opening).last(tenth)), 3 * Synth::Rms(std::span(opening).first(tenth)));
}

TEST(Synth, PeriodicLowPassStartsWhereTheLoopEnds) {
    // 0.2 s at 50 Hz is ten whole cycles, so the copies join smoothly. The first copy lets the
    // filter settle and the second is what a repeating loop sounds like; the periodic filter must
    // give that at once.
    const std::vector<float> period = Sine(50, 0.2f);
    std::vector<float> twice = period;
    twice.insert(twice.end(), period.begin(), period.end());
    Synth::LowPass(twice, 300, 300);
    std::vector<float> loop = period;
    Synth::LowPass(loop, 300, 300, true);
    for (size_t i = 0; i < loop.size(); i += 97) ASSERT_NEAR(loop[i], twice[period.size() + i], 1e-4) << i;
}

TEST(Synth, MixAddsAtAnOffsetAndGrows) {
    std::vector<float> into{1, 1};
    const std::vector<float> src{1, 2, 3};
    // From offset 1: 1 + 0.5 * 1 = 1.5, then 0.5 * 2 and 0.5 * 3 land past the old end, so the
    // buffer grows to 4.
    Synth::Mix(into, src, 1, 0.5f);
    EXPECT_EQ(into, (std::vector<float>{1, 1.5f, 1, 1.5f}));
}

TEST(Synth, NormalizeScalesToThePeak) {
    std::vector<float> s{0.1f, -0.4f, 0.2f};
    // The peak is the absolute 0.4, so the factor is 0.8 / 0.4 = 2.
    Synth::Normalize(s, 0.8f);
    EXPECT_FLOAT_EQ(Synth::Peak(s), 0.8f);
    EXPECT_FLOAT_EQ(s[0], 0.2f);
    // Silence has peak 0, and scaling by 0.8 / 0 would fill the buffer with NaN.
    std::vector<float> silent(10, 0.0f);
    Synth::Normalize(silent, 0.8f);
    EXPECT_EQ(Synth::Peak(silent), 0.0f);
}

TEST(Synth, RotateToZeroCrossingKeepsTheLoop) {
    // Three cycles that start at a peak: the loop is continuous but starts far from zero.
    std::vector<float> loop(3000);
    for (size_t i = 0; i < loop.size(); ++i) loop[i] = static_cast<float>(std::cos(6.283185307 * 3 * i / 3000.0));
    const std::vector<float> before = loop;
    Synth::RotateToZeroCrossing(loop);
    EXPECT_GE(loop.front(), 0.0f);
    EXPECT_LT(loop.back(), 0.0f);
    // Neighbouring samples differ by up to 2 pi * 3 / 3000, about 0.0063, so the seam is no bigger
    // than a normal step.
    EXPECT_LT(loop.front() - loop.back(), 0.01f);
    // Same samples in the same circular order.
    const size_t n = loop.size();
    bool rotation = false;
    // Tries start positions until one matches throughout. Exact comparison works because rotating
    // moves samples without computing new ones.
    for (size_t k = 0; k < n && !rotation; ++k) {
        rotation = true;
        for (size_t i = 0; i < n && rotation; ++i) rotation = loop[i] == before[(k + i) % n];
    }
    EXPECT_TRUE(rotation);
}

}  // namespace
}  // namespace engine
