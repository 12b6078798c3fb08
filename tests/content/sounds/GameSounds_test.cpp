/*
 * Checks the game's synthesised sounds twice over, as finished clips and as the recipes they are
 * built from. The fixture builds the whole clip map once for its suite, and its tests read the
 * samples back as floats to judge peak, loudness, resting ends and loop seams. The recipe tests
 * need no fixture: they check that a loop's layers come round exactly at its length, which is what
 * makes a clean seam possible, and that two builds of one sound match.
 */
#include "content/sounds/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/audio/Synth.h"

namespace content {
namespace {

using engine::AudioClip;
using engine::Synth;
using engine::Waveform;

// The clip of every sound type the sound controller knows.
const std::set<std::string> kSoundNames = {
    "buttonClick",  "carSound",      "carSkid",              "carCollider",          "gameOverCheerup",
    "carSpeedUp",   "spinWheelTick", "spinWheelRewardStart", "spinWheelCoinsReward", "spinWheelGemsReward",
    "carMerge",
};

std::vector<float> Samples(const AudioClip& clip) {
    std::vector<float> s(clip.SampleCount());
    for (size_t i = 0; i < s.size(); ++i) s[i] = clip.SampleAt(i);
    return s;
}

// The yardstick for a loop's seam: {0, 0.3, 0.1} gives 0.3, and fewer than two samples give 0.
float LargestStep(const std::vector<float>& s) {
    float step = 0;
    for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
    return step;
}

// An unknown name fails the calling test but still returns false, so that test goes on and holds
// the clip to the rules for sounds that play once.
bool IsLoop(std::string_view name) {
    for (const auto& r : GameSounds::Recipes())
        if (r.name == name) return r.loop;
    ADD_FAILURE() << "no recipe " << name;
    return false;
}

class GameSoundsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { clips_ = new GameSounds::ClipMap(GameSounds::MakeAll()); }
    static void TearDownTestSuite() {
        delete clips_;
        clips_ = nullptr;
    }
    static const GameSounds::ClipMap& Clips() { return *clips_; }

private:
    // Null except while the suite runs, so Clips() may be called only between the suite's set-up
    // and tear-down.
    static inline GameSounds::ClipMap* clips_ = nullptr;
};

TEST_F(GameSoundsTest, ThereIsOneClipPerSoundTypeNamedAfterIt) {
    std::set<std::string> names;
    for (const auto& [name, clip] : Clips()) {
        names.insert(name);
        // Ends the test on a null clip, as the next line dereferences it.
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), name);
    }
    EXPECT_EQ(names, kSoundNames);
    EXPECT_EQ(GameSounds::Make("noSuchSound"), nullptr);
}

TEST_F(GameSoundsTest, EveryClipIsShortAudibleAndUnclipped) {
    for (const auto& [name, clip] : Clips()) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(clip->Empty());
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_EQ(clip->SampleRate(), 44100);
        const std::vector<float> s = Samples(*clip);
        EXPECT_LE(clip->Peak(), 1.0f);
        EXPECT_NEAR(clip->Peak(), GameSounds::kPeak, 1e-4);  // normalised
        EXPECT_GT(Synth::Rms(s), 0.03f);                      // not silent
        if (!IsLoop(name)) {
            EXPECT_LT(clip->Duration(), 2.0);
            // Starts and ends at rest, so it does not click.
            EXPECT_LT(std::fabs(s.front()), 0.02f);
            EXPECT_LT(std::fabs(s.back()), 0.02f);
        }
    }
}

TEST_F(GameSoundsTest, LoopsJoinWithoutAClick) {
    std::set<std::string> loops;
    for (const auto& recipe : GameSounds::Recipes()) {
        if (!recipe.loop) continue;
        loops.insert(std::string(recipe.name));
        SCOPED_TRACE(std::string(recipe.name));
        const AudioClip& clip = *Clips().at(std::string(recipe.name));
        EXPECT_EQ(clip.FrameCount(), Synth::Frames(recipe.loopLength));
        const std::vector<float> s = Samples(clip);
        // Starts on a rising zero crossing and ends just before one.
        EXPECT_GE(s.front(), 0.0f);
        EXPECT_LT(s.back(), 0.0f);
        EXPECT_LT(s.front() - s.back(), 0.05f);
        // The jump from the last sample back to the first may be no larger than one the wave
        // already makes inside the clip.
        EXPECT_LE(std::fabs(s.front() - s.back()), LargestStep(s));
    }
    // The engine hum and the tyre skid play on until stopped.
    EXPECT_EQ(loops, (std::set<std::string>{"carSound", "carSkid"}));
}

TEST(GameSoundRecipes, LoopLayersAreSteadyWholeCycles) {
    for (const auto& recipe : GameSounds::Recipes()) {
        if (!recipe.loop) continue;
        for (const auto& layer : recipe.layers) {
            SCOPED_TRACE(std::string(recipe.name));
            const auto& tone = layer.tone;
            EXPECT_EQ(layer.at, 0.0f);
            EXPECT_EQ(tone.length, recipe.loopLength);
            // With no attack, decay or release and a full sustain, the level at the end of the
            // loop equals the level at its start.
            EXPECT_EQ(tone.envelope.attack + tone.envelope.decay + tone.envelope.release, 0.0f);
            EXPECT_EQ(tone.envelope.sustain, 1.0f);
            EXPECT_TRUE(tone.lowPassEndHz == 0 || tone.lowPassEndHz == tone.lowPassStartHz);
            // A rate fits when it completes whole cycles within the loop: over 0.5 s, 90 Hz makes
            // 45 and passes, while 91 Hz makes 45.5 and fails. The tolerance absorbs float
            // rounding.
            const auto whole = [&](float hz) {
                const double cycles = static_cast<double>(hz) * recipe.loopLength;
                return std::fabs(cycles - std::round(cycles)) < 1e-3;
            };
            // Noise has no pitch that must return to its starting phase, so only its tremolo has
            // to fit. A tremolo of 0 Hz passes as zero cycles.
            if (tone.wave != Waveform::Noise) {
                EXPECT_EQ(tone.startHz, tone.endHz);
                EXPECT_TRUE(whole(tone.startHz)) << tone.startHz;
            }
            EXPECT_TRUE(whole(tone.tremoloHz)) << tone.tremoloHz;
        }
    }
}

TEST(GameSoundRecipes, BuildingIsRepeatable) {
    const auto a = GameSounds::Make("carMerge");
    const auto b = GameSounds::Make("carMerge");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->ToInt16(), b->ToInt16());
}

}  // namespace
}  // namespace content
