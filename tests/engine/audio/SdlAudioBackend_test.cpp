/*
 * Tests the backend that plays through SDL, at two levels. Mix() is called directly with hand-made
 * voices, so its sums can be compared sample by sample; the other tests open a device through
 * Audio, under a driver chosen by SDL_AUDIODRIVER. The variable has to be set before Audio is
 * built and stay until it is gone, so the scope object comes first in those tests. A device that
 * can't be opened leaves Audio on the silent backend, which Kind() reveals.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "AudioTestClips.h"
#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"

namespace engine {
namespace {

using testing::SineClip;

// Sets SDL_AUDIODRIVER for one test, so no sound card is needed, and puts the old value back.
class AudioDriverScope {
public:
    explicit AudioDriverScope(const char* driver) {
        // Copied into a string, because setenv() may invalidate the pointer that getenv() gave.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverScope() {
        // Unset and set to an empty string are different states, and the optional keeps them
        // apart.
        if (old_)
            setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::optional<std::string> old_;
};

// The device's mixing, without a device: stereo clips of two frames (+1000/-1000 and
// +30000/+30000 each), three frames mixed.
TEST(SdlAudioBackend, MixesTheVoicesByTheirVolumes) {
    using Voice = SdlAudioBackend::Voice;
    const auto clip = [](std::initializer_list<int16_t> s) {
        return std::make_shared<const SdlAudioBackend::Samples>(s);
    };
    const auto quiet = clip({1000, -1000, 1000, -1000}), loud = clip({30000, 30000, 30000, 30000});
    const int full = SdlAudioBackend::kMaxVolume, half = full / 2;
    struct Case {
        const char* what;
        std::vector<Voice> voices;
        std::vector<int16_t> out;   // three frames
        std::vector<bool> playing;  // after them
    };
    // A voice lists its samples, start frame, volume, loop and paused flags. In the clipping case
    // the left channel adds 30000 + 30000 + 1000 = 61000 and the right 59000; both become 32767.
    const Case cases[] = {
        {"a one-shot plays to its end, then silence",
         {{quiet, 0, full, false, false}},
         {1000, -1000, 1000, -1000, 0, 0},
         {false}},
        {"a loop starts over", {{quiet, 1, full, true, false}}, {1000, -1000, 1000, -1000, 1000, -1000}, {true}},
        {"volume scales", {{quiet, 0, half, true, false}}, {500, -500, 500, -500, 500, -500}, {true}},
        {"voices add up, clipped to 16 bits",
         {{loud, 0, full, true, false}, {loud, 0, full, true, false}, {quiet, 0, full, true, false}},
         {32767, 32767, 32767, 32767, 32767, 32767},
         {true, true, true}},
        {"a paused voice holds its place", {{quiet, 1, full, false, true}, {}}, {0, 0, 0, 0, 0, 0}, {true, false}},
    };
    for (const Case& c : cases) {
        // Mix() changes the voices it is given, so it gets a copy and the case keeps the start
        // values for the comparison below.
        std::vector<Voice> voices = c.voices;
        // Filled with 123 to show that Mix() overwrites the buffer, also with zeros where no voice
        // sounds.
        std::vector<int16_t> out(6, 123);
        std::vector<int32_t> sum;
        SdlAudioBackend::Mix(voices, out.data(), 3, sum);
        EXPECT_EQ(out, c.out) << c.what;
        for (size_t i = 0; i < voices.size(); ++i) {
            // A finished one-shot gives up its samples; a null pointer marks the voice as free.
            EXPECT_EQ(voices[i].samples != nullptr, c.playing[i]) << c.what;
            if (c.voices[i].paused) {
                EXPECT_EQ(voices[i].frame, c.voices[i].frame) << c.what;
            }
        }
    }
}

TEST(SdlAudioBackend, OpensOnTheDummyDriverAndPlays) {
    AudioDriverScope driver("dummy");
    LogCapture log;
    Audio audio(AudioBackendKind::Sdl);
    // Stops the test on failure, since the cast below is valid for an SDL backend alone.
    ASSERT_EQ(audio.Kind(), AudioBackendKind::Sdl) << (log.Lines().empty() ? "" : log.Lines().front());
    EXPECT_EQ(audio.Null(), nullptr);
    EXPECT_EQ(static_cast<SdlAudioBackend&>(audio.Backend()).DriverName(), "dummy");
    EXPECT_EQ(audio.Backend().VoiceCount(), Audio::kDefaultVoices);

    const AudioHandle hum = audio.PlayEffect(SineClip("hum", 0.25), 0.5f, true);
    // 4410 stereo frames, 0.1 s; looped, so it can't run out while the test goes on.
    std::vector<int16_t> stereo(2 * 4410, 1000);
    const AudioHandle stereoLoop =
        audio.PlayEffect(std::make_shared<const AudioClip>("stereo", std::move(stereo), 2), 1.0f, true);
    ASSERT_NE(hum, kNoAudioHandle);
    ASSERT_NE(stereoLoop, kNoAudioHandle);
    EXPECT_TRUE(audio.IsPlaying(hum));
    EXPECT_TRUE(audio.IsPlaying(stereoLoop));
    // The device mixes with whole-number volumes, so the value may come back slightly rounded.
    EXPECT_NEAR(audio.EffectiveVolume(hum), 0.5f, 1.0f / 128);

    audio.SetMasterVolume(0);
    EXPECT_FLOAT_EQ(audio.EffectiveVolume(hum), 0);
    EXPECT_FLOAT_EQ(audio.EffectiveVolume(stereoLoop), 0);
    audio.SetMasterVolume(1);
    EXPECT_NEAR(audio.EffectiveVolume(hum), 0.5f, 1.0f / 128);

    audio.PauseAll();
    EXPECT_TRUE(audio.IsPlaying(hum));
    audio.ResumeAll();

    audio.Stop(hum);
    EXPECT_FALSE(audio.IsPlaying(hum));
    EXPECT_TRUE(audio.IsPlaying(stereoLoop));
    audio.StopAll();
    audio.Update(0.016);
    EXPECT_EQ(audio.PlayingCount(), 0);
    EXPECT_FALSE(log.Contains("Warning"));
}

// The device's callback plays the voices: a short one-shot ends by itself, a loop goes on.
TEST(SdlAudioBackend, TheDeviceEndsAOneShotAndKeepsALoop) {
    AudioDriverScope driver("dummy");
    Audio audio(AudioBackendKind::Sdl);
    ASSERT_EQ(audio.Kind(), AudioBackendKind::Sdl);
    const AudioHandle ding = audio.PlayEffect(SineClip("ding", 0.05));
    const AudioHandle hum = audio.PlayEffect(SineClip("hum", 0.05), 1.0f, true);
    // The device plays on its own clock, so the test sleeps in real time: up to 200 sleeps of 10
    // ms, about 2 s, ending early once the 0.05 s clip is over.
    for (int i = 0; i < 200 && audio.IsPlaying(ding); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        audio.Update(0.01);
    }
    EXPECT_FALSE(audio.IsPlaying(ding));
    EXPECT_TRUE(audio.IsPlaying(hum));
}

TEST(SdlAudioBackend, ReopensAfterClosing) {
    AudioDriverScope driver("dummy");
    // Audio is destroyed at the end of a pass; if the device were still held, the second pass
    // would get the silent backend.
    for (int i = 0; i < 2; ++i) {
        Audio audio(AudioBackendKind::Sdl);
        ASSERT_EQ(audio.Kind(), AudioBackendKind::Sdl);
        EXPECT_NE(audio.PlayEffect(SineClip("ding", 0.1)), kNoAudioHandle);
    }
}

TEST(SdlAudioBackend, UnavailableDeviceFallsBackToSilenceWithOneLogLine) {
    AudioDriverScope driver("no-such-driver");
    LogCapture log;
    Audio audio(AudioBackendKind::Sdl);
    EXPECT_EQ(audio.Kind(), AudioBackendKind::Null);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("playing silently"));

    ASSERT_NE(audio.Null(), nullptr);
    const AudioHandle h = audio.PlayEffect(SineClip("ding", 0.1), 0.3f);
    EXPECT_TRUE(audio.IsPlaying(h));
    EXPECT_EQ(audio.Null()->Played().size(), 1u);
}

TEST(SdlAudioBackend, OnlyOneDeviceOpensAtATime) {
    AudioDriverScope driver("dummy");
    Audio first(AudioBackendKind::Sdl);
    ASSERT_EQ(first.Kind(), AudioBackendKind::Sdl);
    // Started once the first device is open, to catch the messages of the second alone.
    LogCapture log;
    Audio second(AudioBackendKind::Sdl);
    EXPECT_EQ(second.Kind(), AudioBackendKind::Null);
    EXPECT_TRUE(log.Contains("already open"));
    // The refused second open must not disturb the first device.
    EXPECT_NE(first.PlayEffect(SineClip("ding", 0.1)), kNoAudioHandle);
}

}  // namespace
}  // namespace engine
