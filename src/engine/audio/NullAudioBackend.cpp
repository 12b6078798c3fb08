/*
 * Imitates a sound device without making sound, by counting the time each voice has played. Start
 * fills a voice and logs the clip in played_, Update adds the frame time and frees one-shots that
 * have reached their duration, and Active reports a snapshot. Resetting a voice to Voice{} is what
 * makes it inactive.
 */
#include "engine/audio/NullAudioBackend.h"

namespace engine {

NullAudioBackend::NullAudioBackend(int voices) : voices_(static_cast<size_t>(voices > 0 ? voices : 1)) {}

bool NullAudioBackend::Start(int voice, const std::shared_ptr<const AudioClip>& clip, float volume,
                             float effectiveVolume, bool loop) {
    if (!Valid(voice) || !clip || clip->Empty()) return false;
    voices_[voice] = Voice{clip, effectiveVolume, loop, false, true, 0.0};
    played_.push_back(PlayedClip{clip->Name(), volume, loop, effectiveVolume});
    return true;
}

void NullAudioBackend::Stop(int voice) {
    if (Valid(voice)) voices_[voice] = Voice{};
}

bool NullAudioBackend::IsActive(int voice) const { return Valid(voice) && voices_[voice].active; }

void NullAudioBackend::SetVolume(int voice, float effectiveVolume) {
    if (IsActive(voice)) voices_[voice].effectiveVolume = effectiveVolume;
}

float NullAudioBackend::Volume(int voice) const { return IsActive(voice) ? voices_[voice].effectiveVolume : 0.0f; }

void NullAudioBackend::SetPaused(int voice, bool paused) {
    if (IsActive(voice)) voices_[voice].paused = paused;
}

void NullAudioBackend::Update(double dt) {
    // Written this way round so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0)) return;
    for (Voice& v : voices_) {
        if (!v.active || v.paused) continue;
        v.elapsed += dt;
        // A 0.5 s one-shot in steps of 0.2 s is freed at the third, with 0.6 elapsed. For loops
        // elapsed keeps growing past the duration.
        if (!v.loop && v.elapsed >= v.clip->Duration()) v = Voice{};
    }
}

std::vector<NullAudioBackend::ActiveVoice> NullAudioBackend::Active() const {
    std::vector<ActiveVoice> out;
    for (size_t i = 0; i < voices_.size(); ++i) {
        const Voice& v = voices_[i];
        if (v.active)
            out.push_back(ActiveVoice{static_cast<int>(i), v.clip->Name(), v.effectiveVolume, v.loop, v.paused, v.elapsed});
    }
    return out;
}

}  // namespace engine
