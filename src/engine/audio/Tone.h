#pragma once
// One synthesised sound: an oscillator whose pitch sweeps from startHz to endHz, shaped by an
// envelope, an optional tremolo and an optional low-pass filter whose cutoff sweeps too.
#include <cstdint>

#include "engine/audio/Adsr.h"

namespace engine {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

struct Tone {
    Waveform wave = Waveform::Sine;
    float startHz = 440;  // ignored by Noise (white)
    float endHz = 440;    // exponential sweep over the length
    float length = 0.1f;  // seconds
    float gain = 1;
    Adsr envelope{};
    float duty = 0.5f;          // share of the cycle a Square spends high
    float tremoloHz = 0;        // amplitude wobble; 0 = none
    float tremoloDepth = 0;     // 0..1
    float lowPassStartHz = 0;   // 0 = unfiltered
    float lowPassEndHz = 0;     // 0 = same as the start
    uint32_t seed = 1;          // Noise
    // The tone is one period of a loop: the filter starts as if the tone had already played once,
    // so its end runs on into its start. Use whole cycles (frequency × length an integer).
    bool periodic = false;
};

}  // namespace engine
