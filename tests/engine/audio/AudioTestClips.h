/*
 * Builds a 440 Hz sine clip at half of full level, with the same wave in every channel, for tests
 * that need a sound of known length.
 */
#pragma once
// Small clips for the sound system tests.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::testing {

inline std::shared_ptr<const AudioClip> SineClip(const std::string& name, double seconds, int channels = 1) {
    // The cast drops a partial frame: 0.25001 s is 11025.4 frames and gives 11025.
    const auto frames = static_cast<size_t>(seconds * AudioClip::kSampleRate);
    std::vector<float> samples(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
                0.5f * static_cast<float>(std::sin(6.283185307179586 * 440.0 * static_cast<double>(i) / AudioClip::kSampleRate));
    return std::make_shared<const AudioClip>(name, std::move(samples), channels);
}

}  // namespace engine::testing
