#pragma once
// A sound that belongs to an object: one clip played as a voice of the engine's sound system,
// with its own volume and loop flag. It stops when its object goes inactive or away.
#include <memory>

#include "engine/Behaviour.h"
#include "engine/audio/Audio.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    bool loop = false;
    bool playOnEnable = false;

    void Play();
    void Stop();
    bool isPlaying() const;
    void SetVolume(float v);

    void OnEnable() override;
    void OnDisable() override;

private:
    AudioHandle handle_ = kNoAudioHandle;
};

}  // namespace engine
