#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

void CheckLayout(size_t samples, int channels) {
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("AudioClip: channels must be 1 or 2");
    if (samples % static_cast<size_t>(channels) != 0)
        throw std::invalid_argument("AudioClip: sample count is not a whole number of frames");
}

int16_t ToPcm16(float s) {
    if (!(s == s)) return 0;  // NaN
    s = std::clamp(s, -1.0f, 1.0f);
    return static_cast<int16_t>(std::lround(s * 32767.0f));
}

// Little-endian writers that advance a cursor through a buffer sized in advance.
void PutU16(uint8_t*& at, uint32_t v) {
    *at++ = static_cast<uint8_t>(v & 0xff);
    *at++ = static_cast<uint8_t>((v >> 8) & 0xff);
}

void PutU32(uint8_t*& at, uint32_t v) {
    PutU16(at, v & 0xffff);
    PutU16(at, v >> 16);
}

void PutTag(uint8_t*& at, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) *at++ = static_cast<uint8_t>(tag[i]);
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels)
    : name_(std::move(name)), channels_(channels), format_(SampleFormat::Float32), float_(std::move(samples)) {
    CheckLayout(float_.size(), channels_);
}

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels)
    : name_(std::move(name)), channels_(channels), format_(SampleFormat::Int16), int16_(std::move(samples)) {
    CheckLayout(int16_.size(), channels_);
}

size_t AudioClip::SampleCount() const {
    return format_ == SampleFormat::Float32 ? float_.size() : int16_.size();
}

float AudioClip::SampleAt(size_t i) const {
    if (format_ == SampleFormat::Float32) return std::clamp(float_.at(i), -1.0f, 1.0f);
    return static_cast<float>(int16_.at(i)) / 32768.0f;
}

float AudioClip::Peak() const {
    float peak = 0;
    if (format_ == SampleFormat::Float32) {
        for (float s : float_) peak = std::max(peak, std::fabs(s));
    } else {
        for (int16_t s : int16_) peak = std::max(peak, std::fabs(static_cast<float>(s) / 32768.0f));
    }
    return peak;
}

std::vector<int16_t> AudioClip::ToInt16() const {
    if (format_ == SampleFormat::Int16) return int16_;
    std::vector<int16_t> out(float_.size());
    std::transform(float_.begin(), float_.end(), out.begin(), ToPcm16);
    return out;
}

std::vector<uint8_t> AudioClip::ToWav() const {
    const std::vector<int16_t> pcm = ToInt16();
    const auto dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    const auto blockAlign = static_cast<uint32_t>(channels_ * 2);
    std::vector<uint8_t> out(44 + dataBytes);
    uint8_t* at = out.data();
    PutTag(at, "RIFF");
    PutU32(at, 36 + dataBytes);
    PutTag(at, "WAVE");
    PutTag(at, "fmt ");
    PutU32(at, 16);  // fmt chunk size
    PutU16(at, 1);   // PCM
    PutU16(at, static_cast<uint32_t>(channels_));
    PutU32(at, kSampleRate);
    PutU32(at, kSampleRate * blockAlign);  // bytes per second
    PutU16(at, blockAlign);
    PutU16(at, 16);  // bits per sample
    PutTag(at, "data");
    PutU32(at, dataBytes);
    for (int16_t s : pcm) PutU16(at, static_cast<uint16_t>(s));
    return out;
}

}  // namespace engine
