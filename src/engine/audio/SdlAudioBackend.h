#pragma once
// The SDL audio backend: the device plays 16-bit stereo at the clips' rate (SDL converts it to what
// the device takes) and its callback mixes the voices, each with its volume. A clip is turned into
// the device's samples the first time it is played and kept until the backend closes. Only one can
// be open at a time.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Result.h"
#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int kMaxVolume = 128;  // a voice's volume steps

    // Initialises SDL audio and opens the default device.
    static Result<std::unique_ptr<SdlAudioBackend>> Open(int voices);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    std::string_view Name() const override { return "sdl"; }
    int VoiceCount() const override { return static_cast<int>(voices_.size()); }
    bool Start(int voice, const std::shared_ptr<const AudioClip>& clip, float volume, float effectiveVolume,
               bool loop) override;
    void Stop(int voice) override;
    bool IsActive(int voice) const override;
    void SetVolume(int voice, float effectiveVolume) override;
    float Volume(int voice) const override;
    void SetPaused(int voice, bool paused) override;
    void Update(double) override {}

    // The SDL audio driver in use ("pulseaudio", "dummy", ...).
    std::string DriverName() const;

    using Samples = std::vector<int16_t>;  // stereo, interleaved
    struct Voice {
        std::shared_ptr<const Samples> samples;  // null: not playing
        size_t frame = 0;                        // the next one to play
        int volume = 0;                          // 0 .. kMaxVolume
        bool loop = false, paused = false;
    };
    // Adds the playing voices into `out` (`frames` stereo frames), each scaled by its volume and the
    // sum clipped to 16 bits; advances them, ending the one-shots that reach their end.
    static void Mix(std::vector<Voice>& voices, int16_t* out, size_t frames, std::vector<int32_t>& sum);

private:
    explicit SdlAudioBackend(int voices) : voices_(static_cast<size_t>(voices)) {}
    bool Valid(int voice) const { return voice >= 0 && voice < VoiceCount(); }
    std::shared_ptr<const Samples> SamplesFor(const std::shared_ptr<const AudioClip>& clip);
    static void Fill(void* self, uint8_t* stream, int bytes);  // the device's callback

    struct Cached {
        std::shared_ptr<const AudioClip> clip;  // keeps the key's address from being reused
        std::shared_ptr<const Samples> samples;
    };
    uint32_t device_ = 0;
    std::vector<Voice> voices_;  // shared with the callback: changed with the device locked
    std::vector<int32_t> sum_;   // the callback's scratch
    std::map<const AudioClip*, Cached> cache_;
};

}  // namespace engine
