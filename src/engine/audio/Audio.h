#pragma once
// The sound system. Plays clips as effects on a fixed set of voices (32 by default, so many
// effects overlap), with a master volume that reaches every voice, playing or yet to play.
//
// The backend is chosen at construction: Null never touches SDL (headless runs, tests); Sdl opens
// the sound device through SDL and mixes the voices itself and, when that fails (no sound card,
// CI), falls back to Null with one log line. Both behave the same to the caller.
//
// The engine loop calls Update(unscaled frame time) once per frame, and PauseAll/ResumeAll when
// the window is minimised and restored.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class NullAudioBackend;

// Names one played effect. Stale handles are harmless: they are never reused.
using AudioHandle = uint32_t;
inline constexpr AudioHandle kNoAudioHandle = 0;

enum class AudioBackendKind { Null, Sdl };

class Audio {
public:
    static constexpr int kDefaultVoices = 32;

    explicit Audio(AudioBackendKind kind = AudioBackendKind::Null, int voices = kDefaultVoices);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Volume is clamped to [0, 1]. Returns kNoAudioHandle when nothing plays: no clip, an empty
    // clip, or every voice busy with a loop (when all are busy a one-shot gives way, oldest first).
    AudioHandle PlayEffect(const std::shared_ptr<const AudioClip>& clip, float volume = 1.0f, bool loop = false);
    void Stop(AudioHandle handle);
    void StopAll();
    // True while the effect plays or is paused.
    bool IsPlaying(AudioHandle handle) const;
    int PlayingCount() const;

    // Changes the volume of one playing effect (a source whose loudness follows the game).
    void SetVolume(AudioHandle handle, float volume);
    // What the device applies to the effect now (volume × master volume); 0 when it is not playing.
    float EffectiveVolume(AudioHandle handle) const;

    // 0 mutes everything, including effects already playing and those played afterwards.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return master_; }

    // Pauses every effect; effects played while paused start paused.
    void PauseAll();
    void ResumeAll();
    bool IsPaused() const { return paused_; }

    void Update(double unscaledDt);

    AudioBackendKind Kind() const { return kind_; }
    AudioBackend& Backend() { return *backend_; }
    // The silent backend, or nullptr when a real device plays.
    NullAudioBackend* Null();

private:
    struct VoiceState {
        AudioHandle handle = kNoAudioHandle;
        float volume = 0;
        bool loop = false;
        uint64_t started = 0;  // order of starting, to pick the oldest one-shot
    };
    int FindVoice(AudioHandle handle) const;
    int FreeVoice() const;
    int OldestOneShot() const;
    float Effective(float volume) const { return volume * master_; }

    std::unique_ptr<AudioBackend> backend_;
    AudioBackendKind kind_ = AudioBackendKind::Null;
    std::vector<VoiceState> voices_;
    AudioHandle nextHandle_ = 1;
    uint64_t starts_ = 0;
    float master_ = 1.0f;
    bool paused_ = false;
};

}  // namespace engine
