/*
 * Drives the sound system through its silent backend, where Update() moves the time on, so
 * durations are tested without waiting or a sound card. PlayEffect() hands out a handle; the tests
 * then look from both ends, asking Audio about the handle and the backend about what it recorded.
 * Played() keeps the history of requests, while Active() holds the voices still in use. The
 * fixture builds a fresh Audio for a test, so voices and master volume don't carry over.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/audio/NullAudioBackend.h"
#include "AudioTestClips.h"

namespace engine {
namespace {

using testing::SineClip;

class NullAudioTest : public ::testing::Test {
protected:
    Audio audio;  // the null backend unless asked otherwise
    // Members are built in the order they are declared, so audio must stay above this line. Null()
    // gives a null pointer when the SDL backend runs.
    NullAudioBackend& null = *audio.Null();
    std::shared_ptr<const AudioClip> ding = SineClip("ding", 0.5);
    std::shared_ptr<const AudioClip> hum = SineClip("hum", 0.25);
};

TEST_F(NullAudioTest, RecordsEveryPlayedClipWithItsVolumeAndLoop) {
    struct Case {
        float master;
        float volume;
        bool loop;
        float recordedVolume;
        float effective;
    };
    // The columns separate the requested volume from the heard one: 0.3 at master 0.5 is recorded
    // as 0.3 and plays at 0.3 * 0.5 = 0.15.
    const Case cases[] = {
        {1.0f, 0.4f, false, 0.4f, 0.4f},
        {1.0f, 0.25f, true, 0.25f, 0.25f},
        {0.5f, 0.3f, false, 0.3f, 0.15f},
        {1.0f, 2.0f, false, 1.0f, 1.0f},   // volumes are clamped to 0..1
        {1.0f, -1.0f, false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        audio.SetMasterVolume(c.master);
        const AudioHandle h = audio.PlayEffect(c.loop ? hum : ding, c.volume, c.loop);
        ASSERT_NE(h, kNoAudioHandle);
        const auto& played = null.Played().back();
        EXPECT_EQ(played.name, c.loop ? "hum" : "ding");
        EXPECT_FLOAT_EQ(played.volume, c.recordedVolume);
        EXPECT_EQ(played.loop, c.loop);
        EXPECT_FLOAT_EQ(played.effectiveVolume, c.effective);
        EXPECT_FLOAT_EQ(audio.EffectiveVolume(h), c.effective);
    }
    EXPECT_EQ(null.Played().size(), std::size(cases));
}

TEST_F(NullAudioTest, MasterVolumeZeroMutesPlayingAndLaterClipsAndOneRestoresThem) {
    const AudioHandle engineHum = audio.PlayEffect(hum, 0.25f, true);
    // Muting multiplies the effect's own volume by 0 but keeps it, which is how the hum gets its
    // 0.25 back below.
    audio.SetMasterVolume(0);
    EXPECT_FLOAT_EQ(audio.MasterVolume(), 0);
    EXPECT_FLOAT_EQ(audio.EffectiveVolume(engineHum), 0);
    ASSERT_EQ(null.Active().size(), 1u);
    EXPECT_FLOAT_EQ(null.Active()[0].effectiveVolume, 0);

    // A muted request still reaches the device, silently.
    const AudioHandle chime = audio.PlayEffect(ding, 1.0f, false);
    EXPECT_TRUE(audio.IsPlaying(chime));
    EXPECT_FLOAT_EQ(null.Played().back().effectiveVolume, 0);
    EXPECT_FLOAT_EQ(audio.EffectiveVolume(chime), 0);

    audio.SetMasterVolume(1);
    EXPECT_FLOAT_EQ(audio.EffectiveVolume(engineHum), 0.25f);
    EXPECT_FLOAT_EQ(audio.EffectiveVolume(chime), 1.0f);
}

TEST_F(NullAudioTest, SetVolumeOfOneEffectKeepsTheMasterVolume) {
    // An effect at volume 0 still takes a voice, so it can be turned up later: 0.8 * 0.5 = 0.4.
    const AudioHandle skid = audio.PlayEffect(hum, 0.0f, true);
    audio.SetMasterVolume(0.5f);
    audio.SetVolume(skid, 0.8f);
    EXPECT_FLOAT_EQ(audio.EffectiveVolume(skid), 0.4f);
    ASSERT_EQ(null.Active().size(), 1u);
    EXPECT_FLOAT_EQ(null.Active()[0].effectiveVolume, 0.4f);
}

TEST_F(NullAudioTest, StopAllAndStopEndEffects) {
    const AudioHandle a = audio.PlayEffect(ding);
    const AudioHandle b = audio.PlayEffect(hum, 0.25f, true);
    const AudioHandle c = audio.PlayEffect(ding, 0.5f);
    // The third effect plays the same clip as the first, so Stop() must go by handle, not by clip.
    audio.Stop(a);
    EXPECT_FALSE(audio.IsPlaying(a));
    EXPECT_TRUE(audio.IsPlaying(b));
    EXPECT_TRUE(audio.IsPlaying(c));
    audio.StopAll();
    EXPECT_FALSE(audio.IsPlaying(b));
    EXPECT_FALSE(audio.IsPlaying(c));
    EXPECT_EQ(audio.PlayingCount(), 0);
    EXPECT_TRUE(null.Active().empty());
    // A handle that has ended reads as volume 0, not as its last volume of 0.25.
    EXPECT_FLOAT_EQ(audio.EffectiveVolume(b), 0);
}

TEST_F(NullAudioTest, OneShotEndsAfterItsDurationALoopPlaysOn) {
    const AudioHandle once = audio.PlayEffect(ding);              // 0.5 s
    const AudioHandle loop = audio.PlayEffect(hum, 1.0f, true);  // 0.25 s, looped
    // At 0.3 s the one-shot has 0.2 s left, while the loop has passed its end at 0.25 s and begun
    // again.
    audio.Update(0.3);
    EXPECT_TRUE(audio.IsPlaying(once));
    EXPECT_TRUE(audio.IsPlaying(loop));
    audio.Update(0.3);
    EXPECT_FALSE(audio.IsPlaying(once));
    EXPECT_TRUE(audio.IsPlaying(loop));
    // Ten more seconds are 40 rounds of the loop.
    for (int i = 0; i < 100; ++i) audio.Update(0.1);
    EXPECT_TRUE(audio.IsPlaying(loop));
    EXPECT_EQ(audio.PlayingCount(), 1);
}

TEST_F(NullAudioTest, PausedEffectsHoldTheirPlaceAndNewOnesStartPaused) {
    const AudioHandle once = audio.PlayEffect(ding);
    // Leaves 0.1 s of the clip, which the 10 s passed while paused must not use up.
    audio.Update(0.4);
    audio.PauseAll();
    EXPECT_TRUE(audio.IsPaused());
    const AudioHandle later = audio.PlayEffect(hum);
    audio.Update(10.0);
    EXPECT_TRUE(audio.IsPlaying(once));
    EXPECT_TRUE(audio.IsPlaying(later));
    for (const auto& v : null.Active()) EXPECT_TRUE(v.paused) << v.name;

    audio.ResumeAll();
    audio.Update(0.2);
    EXPECT_FALSE(audio.IsPlaying(once));  // 0.4 + 0.2 > 0.5
    EXPECT_TRUE(audio.IsPlaying(later));  // 0.2 < 0.25
    audio.Update(0.1);
    EXPECT_FALSE(audio.IsPlaying(later));
}

TEST_F(NullAudioTest, WhenEveryVoiceIsBusyTheOldestOneShotGivesWay) {
    const AudioHandle engineHum = audio.PlayEffect(hum, 0.25f, true);
    std::vector<AudioHandle> coins;
    // Counting from 1 leaves room for the hum, so hum and coins together fill the voices exactly.
    for (int i = 1; i < Audio::kDefaultVoices; ++i) coins.push_back(audio.PlayEffect(ding));
    ASSERT_EQ(audio.PlayingCount(), Audio::kDefaultVoices);

    const AudioHandle extra = audio.PlayEffect(ding);
    EXPECT_TRUE(audio.IsPlaying(extra));
    // The hum is older than the coins, but loops are passed over; the first coin is the oldest
    // one-shot and loses its voice.
    EXPECT_TRUE(audio.IsPlaying(engineHum));
    EXPECT_FALSE(audio.IsPlaying(coins.front()));
    EXPECT_TRUE(audio.IsPlaying(coins[1]));
    EXPECT_EQ(audio.PlayingCount(), Audio::kDefaultVoices);
}

TEST_F(NullAudioTest, WhenEveryVoicePlaysALoopNothingMoreStarts) {
    for (int i = 0; i < Audio::kDefaultVoices; ++i) ASSERT_NE(audio.PlayEffect(hum, 1.0f, true), kNoAudioHandle);
    // Made after the voices are full, so the count covers the refused request alone.
    LogCapture log;
    EXPECT_EQ(audio.PlayEffect(ding), kNoAudioHandle);
    EXPECT_EQ(log.Count("not played"), 1u);
}

TEST_F(NullAudioTest, StaleHandleDoesNotReachTheEffectThatReusedItsVoice) {
    // With a single voice, the second effect must take the one the first had.
    Audio one(AudioBackendKind::Null, 1);
    const AudioHandle first = one.PlayEffect(hum);
    one.Update(0.3);  // ended
    const AudioHandle second = one.PlayEffect(hum, 1.0f, true);
    EXPECT_NE(first, second);
    EXPECT_FALSE(one.IsPlaying(first));
    // If the old handle still reached the voice, these two calls would end the loop or mute it.
    one.Stop(first);
    one.SetVolume(first, 0.0f);
    EXPECT_TRUE(one.IsPlaying(second));
    EXPECT_FLOAT_EQ(one.EffectiveVolume(second), 1.0f);
}

TEST_F(NullAudioTest, MissingOrEmptyClipPlaysNothingAndSaysSo) {
    LogCapture log;
    EXPECT_EQ(audio.PlayEffect(nullptr), kNoAudioHandle);
    EXPECT_EQ(audio.PlayEffect(std::make_shared<const AudioClip>("blank", std::vector<float>{})), kNoAudioHandle);
    EXPECT_TRUE(null.Played().empty());
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains("blank"));
}

TEST(AudioHeadless, NullBackendLeavesSdlAudioAlone) {
    // Compared with the state before, since another test in the same program may have started SDL
    // audio.
    const Uint32 before = SDL_WasInit(SDL_INIT_AUDIO);
    Audio audio;
    audio.PlayEffect(SineClip("ding", 0.1));
    audio.Update(0.05);
    EXPECT_EQ(audio.Kind(), AudioBackendKind::Null);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), before);
}

}  // namespace
}  // namespace engine
