#pragma once
// Builds sounds in code: oscillators, envelopes, sweeps, a one-pole low-pass filter, mixing and
// normalising. Works on mono float buffers at AudioClip::kSampleRate.
#include <cstddef>
#include <span>
#include <vector>

#include "engine/audio/Tone.h"

namespace engine {

class Synth {
public:
    static size_t Frames(float seconds);

    // One sample of a waveform at `phase` cycles (only the fraction counts). Every waveform but
    // Square starts at 0 and rises.
    static float Oscillate(Waveform wave, double phase, float duty = 0.5f);

    static std::vector<float> Render(const Tone& tone);

    // Adds `source` × gain into `into` from frame `offset`, growing `into` as needed.
    static void Mix(std::vector<float>& into, std::span<const float> source, size_t offset = 0, float gain = 1);

    // One-pole low-pass, cutoff sweeping exponentially from startHz to endHz. `periodic`: the
    // buffer is one period of a loop (see Tone::periodic).
    static void LowPass(std::vector<float>& samples, float startHz, float endHz, bool periodic = false);

    static float Peak(std::span<const float> samples);
    static float Rms(std::span<const float> samples);
    // Scales so the largest magnitude is `peak`; a silent buffer is left as it is.
    static void Normalize(std::vector<float>& samples, float peak);

    // For a loop: rotates the buffer so it starts at the rising zero crossing with the smallest
    // step, so both its first and last samples are near 0. A rotated loop plays the same.
    static void RotateToZeroCrossing(std::vector<float>& samples);
};

}  // namespace engine
