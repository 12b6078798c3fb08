/*
 * Hands out handles for played clips and maps them to backend voices. voices_ runs parallel to the
 * backend's voices: entry i holds the handle, own volume, loop flag and start order of voice i,
 * while the backend alone knows whether the voice is still active. PlayEffect fills an entry, and
 * Stop, StopAll and Update clear it. Volumes are stored without the master volume, which is
 * multiplied in on the way to the backend.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"

namespace engine {
namespace {

float Clamp01(float v) { return v > 0 ? std::min(v, 1.0f) : 0.0f; }  // NaN -> 0

}  // namespace

Audio::Audio(AudioBackendKind kind, int voices) {
    voices = std::max(voices, 1);
    if (kind == AudioBackendKind::Sdl) {
        if (Result<std::unique_ptr<SdlAudioBackend>> sdl = SdlAudioBackend::Open(voices)) {
            backend_ = std::move(sdl).value();
            kind_ = AudioBackendKind::Sdl;
        } else {
            Log::Warning("Audio - cannot open the sound device (" + sdl.error() + "), playing silently");
        }
    }
    if (!backend_) backend_ = std::make_unique<NullAudioBackend>(voices);
    // Sized from what the backend reports, not from the request, so that the indices of both sides
    // match.
    voices_.resize(static_cast<size_t>(backend_->VoiceCount()));
}

Audio::~Audio() = default;

NullAudioBackend* Audio::Null() {
    // kind_ becomes Sdl only when an SDL backend was stored, so it decides the cast.
    return kind_ == AudioBackendKind::Null ? static_cast<NullAudioBackend*>(backend_.get()) : nullptr;
}

int Audio::FindVoice(AudioHandle handle) const {
    if (handle == kNoAudioHandle) return -1;
    for (size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].handle == handle) return backend_->IsActive(static_cast<int>(i)) ? static_cast<int>(i) : -1;
    return -1;
}

// The first voice the backend calls inactive, even if its entry has not been cleared by Update
// yet.
int Audio::FreeVoice() const {
    for (size_t i = 0; i < voices_.size(); ++i)
        if (!backend_->IsActive(static_cast<int>(i))) return static_cast<int>(i);
    return -1;
}

// Loops are passed over, so -1 means that every voice holds a loop. PlayEffect asks only after
// FreeVoice found none, so each entry then describes a running effect.
int Audio::OldestOneShot() const {
    int best = -1;
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i].loop) continue;
        if (best < 0 || voices_[i].started < voices_[static_cast<size_t>(best)].started) best = static_cast<int>(i);
    }
    return best;
}

AudioHandle Audio::PlayEffect(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (!clip) {
        Log::Warning("Audio - no clip to play");
        return kNoAudioHandle;
    }
    if (clip->Empty()) {
        Log::Warning("Audio - clip '" + clip->Name() + "' has no samples");
        return kNoAudioHandle;
    }
    int voice = FreeVoice();
    if (voice < 0) {
        voice = OldestOneShot();
        if (voice < 0) {
            Log::Warning("Audio - every voice plays a loop, '" + clip->Name() + "' not played");
            return kNoAudioHandle;
        }
        // The backend starts clips only on inactive voices, so the one-shot giving way is stopped
        // first. Its handle stops matching once the entry is overwritten below.
        backend_->Stop(voice);
    }
    volume = Clamp01(volume);
    if (!backend_->Start(voice, clip, volume, Effective(volume), loop)) return kNoAudioHandle;
    if (paused_) backend_->SetPaused(voice, true);
    const AudioHandle handle = nextHandle_++;
    // 0 means no handle, so the counter skips it when it wraps around.
    if (nextHandle_ == kNoAudioHandle) nextHandle_ = 1;
    // The start order has its own 64-bit counter, because handles wrap and could not be compared
    // for age.
    voices_[static_cast<size_t>(voice)] = VoiceState{handle, volume, loop, ++starts_};
    return handle;
}

void Audio::Stop(AudioHandle handle) {
    const int voice = FindVoice(handle);
    if (voice < 0) return;
    backend_->Stop(voice);
    voices_[static_cast<size_t>(voice)] = VoiceState{};
}

void Audio::StopAll() {
    for (size_t i = 0; i < voices_.size(); ++i) {
        backend_->Stop(static_cast<int>(i));
        voices_[i] = VoiceState{};
    }
}

bool Audio::IsPlaying(AudioHandle handle) const { return FindVoice(handle) >= 0; }

int Audio::PlayingCount() const {
    int count = 0;
    for (size_t i = 0; i < voices_.size(); ++i)
        if (backend_->IsActive(static_cast<int>(i))) ++count;
    return count;
}

void Audio::SetVolume(AudioHandle handle, float volume) {
    const int voice = FindVoice(handle);
    if (voice < 0) return;
    auto& state = voices_[static_cast<size_t>(voice)];
    // Keeps the volume before the master is applied. At 0.8 with master 0.5 the backend gets 0.4,
    // and raising the master to 1 later brings back 0.8.
    state.volume = Clamp01(volume);
    backend_->SetVolume(voice, Effective(state.volume));
}

float Audio::EffectiveVolume(AudioHandle handle) const {
    const int voice = FindVoice(handle);
    return voice < 0 ? 0.0f : backend_->Volume(voice);
}

void Audio::SetMasterVolume(float volume) {
    // Effective reads master_, so it must be set before the loop sends the new products to the
    // active voices.
    master_ = Clamp01(volume);
    for (size_t i = 0; i < voices_.size(); ++i) {
        const int voice = static_cast<int>(i);
        if (backend_->IsActive(voice)) backend_->SetVolume(voice, Effective(voices_[i].volume));
    }
}

void Audio::PauseAll() {
    paused_ = true;
    for (size_t i = 0; i < voices_.size(); ++i) backend_->SetPaused(static_cast<int>(i), true);
}

void Audio::ResumeAll() {
    paused_ = false;
    for (size_t i = 0; i < voices_.size(); ++i) backend_->SetPaused(static_cast<int>(i), false);
}

void Audio::Update(double unscaledDt) {
    // The backend moves first, so one-shots that end in this frame are forgotten in the same call.
    backend_->Update(unscaledDt);
    // Forget effects that ended on their own, so their handles read as stopped for good.
    for (size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].handle != kNoAudioHandle && !backend_->IsActive(static_cast<int>(i))) voices_[i] = VoiceState{};
}

}  // namespace engine
