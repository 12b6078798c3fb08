#pragma once
// A named clip of PCM samples at 44100 Hz, mono or stereo (interleaved), kept as int16 or float.
// Clips are made in code and shared between the game and the sound system as
// std::shared_ptr<const AudioClip>.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;
    enum class SampleFormat { Int16, Float32 };

    AudioClip() = default;
    // Float samples are nominally in [-1, 1]; values outside are clipped when converted.
    // Throws std::invalid_argument for a channel count other than 1 or 2, or a sample count that
    // is not a whole number of frames.
    AudioClip(std::string name, std::vector<float> samples, int channels = 1);
    AudioClip(std::string name, std::vector<int16_t> samples, int channels = 1);

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return kSampleRate; }
    SampleFormat Format() const { return format_; }
    size_t SampleCount() const;  // all channels
    size_t FrameCount() const { return SampleCount() / static_cast<size_t>(channels_); }
    double Duration() const { return static_cast<double>(FrameCount()) / kSampleRate; }
    bool Empty() const { return SampleCount() == 0; }

    // Sample i of the interleaved data as a float in [-1, 1].
    float SampleAt(size_t i) const;
    float Peak() const;  // largest absolute sample

    std::vector<int16_t> ToInt16() const;

private:
    std::string name_;
    int channels_ = 1;
    SampleFormat format_ = SampleFormat::Float32;
    std::vector<float> float_;
    std::vector<int16_t> int16_;
};

}  // namespace engine
