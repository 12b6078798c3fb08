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

void PutU16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    PutU16(out, v & 0xffff);
    PutU16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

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
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);  // fmt chunk size
    PutU16(out, 1);   // PCM
    PutU16(out, static_cast<uint32_t>(channels_));
    PutU32(out, kSampleRate);
    PutU32(out, kSampleRate * blockAlign);  // bytes per second
    PutU16(out, blockAlign);
    PutU16(out, 16);  // bits per sample
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (int16_t s : pcm) PutU16(out, static_cast<uint16_t>(s));
    return out;
}

}  // namespace engine
