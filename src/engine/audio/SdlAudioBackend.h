#pragma once
// The SDL2_mixer backend: one mixer channel per voice. A clip is turned into a mixer chunk (through
// a WAV image in memory, so the mixer converts it to the device format) the first time it is
// played and kept until the backend closes. Only one can be open at a time.
#include <map>
#include <memory>
#include <string>

#include "engine/Result.h"
#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioBackend : public AudioBackend {
public:
    // Initialises SDL audio and opens the mixer.
    static Result<std::unique_ptr<SdlAudioBackend>> Open(int voices);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    std::string_view Name() const override { return "sdl"; }
    int VoiceCount() const override { return voices_; }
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

private:
    explicit SdlAudioBackend(int voices) : voices_(voices) {}
    bool Valid(int voice) const { return voice >= 0 && voice < voices_; }
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);

    struct CachedChunk {
        std::shared_ptr<const AudioClip> clip;  // keeps the key's address from being reused
        Mix_Chunk* chunk = nullptr;
    };
    int voices_;
    std::map<const AudioClip*, CachedChunk> chunks_;
};

}  // namespace engine
