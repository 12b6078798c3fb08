#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {
namespace {

bool g_open = false;

int MixerVolume(float v) {
    if (!(v > 0)) return 0;
    return static_cast<int>(std::lround(std::min(v, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

Result<std::unique_ptr<SdlAudioBackend>> SdlAudioBackend::Open(int voices) {
    if (g_open) return Fail("the SDL mixer is already open");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Fail(SDL_GetError());
    if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        std::string error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Fail(std::move(error));
    }
    voices = std::max(voices, 1);
    const int allocated = Mix_AllocateChannels(voices);
    if (allocated != voices) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Fail("the mixer gave " + std::to_string(allocated) + " of " + std::to_string(voices) + " channels");
    }
    g_open = true;
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(voices));
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [key, cached] : chunks_) Mix_FreeChunk(cached.chunk);
    chunks_.clear();
    Mix_AllocateChannels(0);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) return it->second.chunk;
    const std::vector<uint8_t> wav = clip->ToWav();
    // The mixer converts the samples into its own buffer, so the image can go right after.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) {
        Log::Warning("Audio - cannot load clip '" + clip->Name() + "': " + Mix_GetError());
        return nullptr;
    }
    chunks_.emplace(clip.get(), CachedChunk{clip, chunk});
    return chunk;
}

bool SdlAudioBackend::Start(int voice, const std::shared_ptr<const AudioClip>& clip, float, float effectiveVolume,
                            bool loop) {
    if (!Valid(voice) || !clip || clip->Empty()) return false;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return false;
    Mix_Volume(voice, MixerVolume(effectiveVolume));  // before starting, so no sample plays too loud
    if (Mix_PlayChannel(voice, chunk, loop ? -1 : 0) != voice) {
        Log::Warning("Audio - cannot play clip '" + clip->Name() + "': " + Mix_GetError());
        return false;
    }
    return true;
}

void SdlAudioBackend::Stop(int voice) {
    if (Valid(voice)) Mix_HaltChannel(voice);
}

bool SdlAudioBackend::IsActive(int voice) const { return Valid(voice) && Mix_Playing(voice) != 0; }

void SdlAudioBackend::SetVolume(int voice, float effectiveVolume) {
    if (Valid(voice)) Mix_Volume(voice, MixerVolume(effectiveVolume));
}

float SdlAudioBackend::Volume(int voice) const {
    if (!Valid(voice)) return 0;
    return static_cast<float>(Mix_Volume(voice, -1)) / MIX_MAX_VOLUME;
}

void SdlAudioBackend::SetPaused(int voice, bool paused) {
    if (!Valid(voice)) return;
    if (paused)
        Mix_Pause(voice);
    else
        Mix_Resume(voice);
}

std::string SdlAudioBackend::DriverName() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

}  // namespace engine
