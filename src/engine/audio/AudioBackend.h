#pragma once
// What a sound device offers the sound system: a fixed number of voices, each playing one clip.
// Audio (the front) chooses the voice, keeps the handles and applies the master volume; a
// backend only does what it is told to one voice.
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual std::string_view Name() const = 0;
    virtual int VoiceCount() const = 0;

    // Starts the clip on a voice that is not active. `volume` is what the caller asked for,
    // `effectiveVolume` what is heard (after the master volume). False when it cannot play.
    virtual bool Start(int voice, const std::shared_ptr<const AudioClip>& clip, float volume,
                       float effectiveVolume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    // Playing or paused; a one-shot stops being active when it has played to its end.
    virtual bool IsActive(int voice) const = 0;
    virtual void SetVolume(int voice, float effectiveVolume) = 0;
    // The volume the device applies to the voice now, in [0, 1].
    virtual float Volume(int voice) const = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    // Once per frame with the unscaled frame time.
    virtual void Update(double dt) = 0;
};

}  // namespace engine
