#include "engine/audio/SdlAudioBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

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
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverScope() {
        if (old_)
            setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::optional<std::string> old_;
};

TEST(SdlAudioBackend, OpensOnTheDummyDriverAndPlays) {
    AudioDriverScope driver("dummy");
    LogCapture log;
    Audio audio(AudioBackendKind::Sdl);
    ASSERT_EQ(audio.Kind(), AudioBackendKind::Sdl) << (log.Lines().empty() ? "" : log.Lines().front());
    EXPECT_EQ(audio.Null(), nullptr);
    EXPECT_EQ(static_cast<SdlAudioBackend&>(audio.Backend()).DriverName(), "dummy");
    EXPECT_EQ(audio.Backend().VoiceCount(), Audio::kDefaultVoices);

    const AudioHandle hum = audio.PlayEffect(SineClip("hum", 0.25), 0.5f, true);
    std::vector<int16_t> stereo(2 * 4410, 1000);
    const AudioHandle stereoLoop =
        audio.PlayEffect(std::make_shared<const AudioClip>("stereo", std::move(stereo), 2), 1.0f, true);
    ASSERT_NE(hum, kNoAudioHandle);
    ASSERT_NE(stereoLoop, kNoAudioHandle);
    EXPECT_TRUE(audio.IsPlaying(hum));
    EXPECT_TRUE(audio.IsPlaying(stereoLoop));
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

TEST(SdlAudioBackend, ReopensAfterClosing) {
    AudioDriverScope driver("dummy");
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
    LogCapture log;
    Audio second(AudioBackendKind::Sdl);
    EXPECT_EQ(second.Kind(), AudioBackendKind::Null);
    EXPECT_TRUE(log.Contains("already open"));
    EXPECT_NE(first.PlayEffect(SineClip("ding", 0.1)), kNoAudioHandle);
}

}  // namespace
}  // namespace engine
