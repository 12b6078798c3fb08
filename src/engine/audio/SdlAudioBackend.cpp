/*
 * Mixes a fixed set of voices into an SDL audio device. Start turns a clip into stereo samples, or
 * takes them from the cache, and puts them in a voice; SDL then calls Fill, which runs Mix over
 * the voices. The callback shares voices_ with the methods, so those that read or change a voice
 * hold a DeviceLock, while the cache is never touched by the callback. The destructor closes the
 * device before the voices go away.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {
namespace {

// Set only once Open has succeeded and cleared when an opened backend is destroyed, so a failed
// attempt doesn't block the next one.
bool g_open = false;

// Rounds a volume to whole steps: 0.5 becomes 64, and anything above 1 becomes 128. The negated
// test sends NaN to 0 along with the negatives.
int DeviceVolume(float v) {
    if (!(v > 0)) return 0;
    return static_cast<int>(std::lround(std::min(v, 1.0f) * SdlAudioBackend::kMaxVolume));
}

// Holds the device's callback off while the voices change.
class DeviceLock {
public:
    explicit DeviceLock(uint32_t device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    uint32_t device_;
};

}  // namespace

Result<std::unique_ptr<SdlAudioBackend>> SdlAudioBackend::Open(int voices) {
    if (g_open) return Fail("the SDL audio device is already open");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Fail(SDL_GetError());
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(std::max(voices, 1)));
    SDL_AudioSpec wanted{};
    wanted.freq = AudioClip::kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = Fill;
    wanted.userdata = backend.get();
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts from this format to the device's.
    backend->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (backend->device_ == 0) {
        // The destructor does nothing while device_ is 0, so the subsystem has to be closed here.
        // The error text is copied first because later SDL calls may overwrite it.
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Fail(std::move(error));
    }
    // The device opens paused, so the callback can't run before the buffer has its size.
    backend->sum_.resize(static_cast<size_t>(obtained.samples) * 2);
    g_open = true;
    SDL_PauseAudioDevice(backend->device_, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (device_ == 0) return;       // never opened
    SDL_CloseAudioDevice(device_);  // the callback has returned for good after this
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

void SdlAudioBackend::Mix(std::vector<Voice>& voices, int16_t* out, size_t frames, std::vector<int32_t>& sum) {
    sum.assign(frames * 2, 0);
    for (Voice& v : voices) {
        if (!v.samples || v.paused) continue;
        const Samples& s = *v.samples;  // the cache keeps it when the voice lets go
        const size_t length = s.size() / 2;
        for (size_t f = 0; f < frames && v.samples; ++f) {
            sum[2 * f] += s[2 * v.frame] * v.volume;
            sum[2 * f + 1] += s[2 * v.frame + 1] * v.volume;
            // Once frame equals length, the last frame has been played: a loop goes on from 0
            // within the same call, and a one-shot drops its samples, which also ends the inner
            // loop.
            if (++v.frame < length) continue;
            v.frame = 0;
            if (!v.loop) v.samples.reset();
        }
    }
    // The sum is scaled down and clipped only at the end. Two voices at 20000 and full volume add
    // up to 5120000, which gives 40000 and is clipped to 32767.
    for (size_t i = 0; i < frames * 2; ++i)
        out[i] = static_cast<int16_t>(std::clamp(sum[i] / kMaxVolume, -32768, 32767));
}

void SdlAudioBackend::Fill(void* self, uint8_t* stream, int bytes) {
    auto& backend = *static_cast<SdlAudioBackend*>(self);
    const size_t frames = static_cast<size_t>(std::max(bytes, 0)) / (2 * sizeof(int16_t));
    Mix(backend.voices_, reinterpret_cast<int16_t*>(stream), frames, backend.sum_);
}

std::shared_ptr<const SdlAudioBackend::Samples> SdlAudioBackend::SamplesFor(
    const std::shared_ptr<const AudioClip>& clip) {
    if (const auto it = cache_.find(clip.get()); it != cache_.end()) return it->second.samples;
    std::vector<int16_t> pcm = clip->ToInt16();
    if (clip->Channels() == 1) {
        Samples stereo(pcm.size() * 2);
        for (size_t i = 0; i < pcm.size(); ++i) stereo[2 * i] = stereo[2 * i + 1] = pcm[i];
        pcm = std::move(stereo);
    }
    auto samples = std::make_shared<const Samples>(std::move(pcm));
    cache_.emplace(clip.get(), Cached{clip, samples});
    return samples;
}

bool SdlAudioBackend::Start(int voice, const std::shared_ptr<const AudioClip>& clip, float, float effectiveVolume,
                            bool loop) {
    // Empty clips are refused because Mix reads a frame before it checks the length.
    if (!Valid(voice) || !clip || clip->Empty()) return false;
    // The conversion comes before the lock, so the first play of a clip doesn't hold up the
    // callback.
    std::shared_ptr<const Samples> samples = SamplesFor(clip);
    const DeviceLock lock(device_);
    voices_[static_cast<size_t>(voice)] = Voice{std::move(samples), 0, DeviceVolume(effectiveVolume), loop, false};
    return true;
}

void SdlAudioBackend::Stop(int voice) {
    if (!Valid(voice)) return;
    const DeviceLock lock(device_);
    voices_[static_cast<size_t>(voice)].samples.reset();
}

bool SdlAudioBackend::IsActive(int voice) const {
    if (!Valid(voice)) return false;
    const DeviceLock lock(device_);
    // A paused voice still holds its samples and so counts as active.
    return voices_[static_cast<size_t>(voice)].samples != nullptr;
}

void SdlAudioBackend::SetVolume(int voice, float effectiveVolume) {
    if (!Valid(voice)) return;
    const DeviceLock lock(device_);
    voices_[static_cast<size_t>(voice)].volume = DeviceVolume(effectiveVolume);
}

float SdlAudioBackend::Volume(int voice) const {
    if (!Valid(voice)) return 0;
    const DeviceLock lock(device_);
    // Gives back the stepped volume, not the exact one set: 0.3 is kept as 38 steps and reads as
    // 0.296875.
    return static_cast<float>(voices_[static_cast<size_t>(voice)].volume) / kMaxVolume;
}

void SdlAudioBackend::SetPaused(int voice, bool paused) {
    if (!Valid(voice)) return;
    const DeviceLock lock(device_);
    voices_[static_cast<size_t>(voice)].paused = paused;
}

std::string SdlAudioBackend::DriverName() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

}  // namespace engine
