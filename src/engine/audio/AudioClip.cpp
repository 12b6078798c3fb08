/*
 * Holds a clip's samples in one of two vectors, with format_ telling which one is filled. Both
 * constructors take over the samples and then check the layout, throwing if it does not fit. The
 * readers branch on format_ and convert to float or int16 as asked, leaving the stored data alone.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

void CheckLayout(size_t samples, int channels) {
    // The channel count is checked first, since the remainder below would divide by zero for 0
    // channels.
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("AudioClip: channels must be 1 or 2");
    if (samples % static_cast<size_t>(channels) != 0)
        throw std::invalid_argument("AudioClip: sample count is not a whole number of frames");
}

int16_t ToPcm16(float s) {
    if (!(s == s)) return 0;  // NaN
    s = std::clamp(s, -1.0f, 1.0f);
    // Scaling by 32767 keeps 1.0 within int16; -1.0 becomes -32767.
    return static_cast<int16_t>(std::lround(s * 32767.0f));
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
    // Dividing by 32768 maps the lowest value, -32768, to exactly -1; 32767 comes out just below
    // 1.
    return static_cast<float>(int16_.at(i)) / 32768.0f;
}

// Float samples are not clipped here, so the peak can exceed 1 although SampleAt stays within it.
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

}  // namespace engine
