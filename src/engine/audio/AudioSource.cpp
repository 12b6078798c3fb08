/*
 * Ties one clip to one voice of the current engine's sound system through handle_. Without a
 * current engine or its audio, Play does nothing and isPlaying is false. Enabling may start the
 * clip, and disabling stops it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

namespace {
Audio* CurrentAudio() { return Engine::HasCurrent() ? Engine::Current().audio() : nullptr; }
}  // namespace

void AudioSource::Play() {
    Audio* audio = CurrentAudio();
    if (!audio) return;
    // The handle is about to be overwritten, and a loop left running could no longer be stopped
    // from here.
    if (handle_ != kNoAudioHandle) audio->Stop(handle_);
    handle_ = audio->PlayEffect(clip, volume, loop);
}

void AudioSource::Stop() {
    if (Audio* audio = CurrentAudio(); audio && handle_ != kNoAudioHandle) audio->Stop(handle_);
    handle_ = kNoAudioHandle;
}

bool AudioSource::isPlaying() const {
    Audio* audio = CurrentAudio();
    return audio && handle_ != kNoAudioHandle && audio->IsPlaying(handle_);
}

void AudioSource::SetVolume(float v) {
    volume = std::clamp(v, 0.0f, 1.0f);
    if (Audio* audio = CurrentAudio(); audio && handle_ != kNoAudioHandle) audio->SetVolume(handle_, volume);
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
