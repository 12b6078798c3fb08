#pragma once
// The silent backend for headless runs and tests. It records every clip it was asked to play and
// tracks each voice against its own clock, advanced by Update(dt): a one-shot stays active for its
// clip's duration, a loop until stopped. Paused voices do not advance.
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    // One entry per started clip, in order.
    struct PlayedClip {
        std::string name;
        float volume = 0;           // as asked
        bool loop = false;
        float effectiveVolume = 0;  // after the master volume
    };
    // A voice that is active now.
    struct ActiveVoice {
        int voice = -1;
        std::string name;
        float effectiveVolume = 0;
        bool loop = false;
        bool paused = false;
        double elapsed = 0;  // seconds played (loops keep counting)
    };

    explicit NullAudioBackend(int voices);

    std::string_view Name() const override { return "null"; }
    int VoiceCount() const override { return static_cast<int>(voices_.size()); }
    bool Start(int voice, const std::shared_ptr<const AudioClip>& clip, float volume, float effectiveVolume,
               bool loop) override;
    void Stop(int voice) override;
    bool IsActive(int voice) const override;
    void SetVolume(int voice, float effectiveVolume) override;
    float Volume(int voice) const override;
    void SetPaused(int voice, bool paused) override;
    void Update(double dt) override;

    const std::vector<PlayedClip>& Played() const { return played_; }
    void ClearPlayed() { played_.clear(); }
    std::vector<ActiveVoice> Active() const;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float effectiveVolume = 0;
        bool loop = false;
        bool paused = false;
        bool active = false;
        double elapsed = 0;
    };
    bool Valid(int voice) const { return voice >= 0 && voice < static_cast<int>(voices_.size()); }

    std::vector<Voice> voices_;
    std::vector<PlayedClip> played_;
};

}  // namespace engine
