/*
 * Generates sound samples in memory and reshapes them. Render makes a buffer from a Tone: it takes
 * each sample from Oscillate or the noise source, scales it by the envelope and tremolo, then runs
 * LowPass over the result if a cutoff is set. The other functions work on finished buffers, to
 * layer, measure, scale or rotate them. No state is kept here between calls.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kRate = AudioClip::kSampleRate;

// Exponential from a to b as x runs 0..1 (linear when either end is not positive).
double Sweep(double a, double b, double x) {
    // Equal steps of x multiply by equal ratios: from 100 to 400, x = 0.5 gives 200, where a
    // straight line would give 250. The logarithm needs both ends above 0.
    if (a > 0 && b > 0) return a * std::exp(x * std::log(b / a));
    return a + (b - a) * x;
}

// Small, fast and the same on every machine, so generated sounds are identical everywhere.
class NoiseSource {
public:
    // A state of 0 would stay 0 through every shift and xor, so seed 0 gets another start value.
    explicit NoiseSource(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ / 2147483647.5 - 1.0);
    }

private:
    uint32_t state_;
};

}  // namespace

size_t Synth::Frames(float seconds) {
    if (!(seconds > 0)) return 0;
    return static_cast<size_t>(std::lround(static_cast<double>(seconds) * kRate));
}

float Synth::Oscillate(Waveform wave, double phase, float duty) {
    // The fraction is right for negative phases too: -0.25 becomes 0.75.
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Waveform::Sine: return static_cast<float>(std::sin(kTwoPi * p));
        case Waveform::Square: return p < duty ? 1.0f : -1.0f;
        case Waveform::Saw: {
            // Shifting by half a cycle moves the saw's drop to p = 0.5, so it starts at 0: p =
            // 0.25 gives 0.5 and p = 0.5 gives -1.
            const double q = p + 0.5;
            return static_cast<float>(2.0 * (q - std::floor(q)) - 1.0);
        }
        case Waveform::Triangle:
            if (p < 0.25) return static_cast<float>(4.0 * p);
            if (p < 0.75) return static_cast<float>(2.0 - 4.0 * p);
            return static_cast<float>(4.0 * p - 4.0);
        case Waveform::Noise: break;
    }
    return 0.0f;
}

std::vector<float> Synth::Render(const Tone& tone) {
    const size_t n = Frames(tone.length);
    std::vector<float> out(n);
    NoiseSource noise(tone.seed);
    // Exponential sweeps step the frequency by a constant factor per sample.
    const bool exponential = tone.startHz > 0 && tone.endHz > 0;
    // Going from 440 to 880 over n samples multiplies by the nth root of 2 each time. With n = 0
    // the value is never used, as the loop below doesn't run.
    const double perSample = exponential ? std::pow(static_cast<double>(tone.endHz) / tone.startHz, 1.0 / static_cast<double>(n))
                                         : (static_cast<double>(tone.endHz) - tone.startHz) / static_cast<double>(n);
    double hz = tone.startHz;
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float s = tone.wave == Waveform::Noise ? noise.Next() : Oscillate(tone.wave, phase, tone.duty);
        // Summing the phase step by step keeps the wave unbroken while hz changes.
        phase += hz / kRate;
        hz = exponential ? hz * perSample : hz + perSample;
        double amp = tone.gain * tone.envelope.Level(static_cast<float>(t), tone.length);
        // Swings the level between 1 and 1 - depth, starting at 1: a depth of 0.4 goes down to 0.6
        // and back.
        if (tone.tremoloHz > 0) amp *= 1.0 - tone.tremoloDepth * (0.5 - 0.5 * std::cos(kTwoPi * tone.tremoloHz * t));
        out[i] = static_cast<float>(s * amp);
    }
    if (tone.lowPassStartHz > 0)
        LowPass(out, tone.lowPassStartHz, tone.lowPassEndHz > 0 ? tone.lowPassEndHz : tone.lowPassStartHz,
                tone.periodic);
    return out;
}

void Synth::Mix(std::vector<float>& into, std::span<const float> source, size_t offset, float gain) {
    if (into.size() < offset + source.size()) into.resize(offset + source.size());
    for (size_t i = 0; i < source.size(); ++i) into[offset + i] += source[i] * gain;
}

void Synth::LowPass(std::vector<float>& samples, float startHz, float endHz, bool periodic) {
    const size_t n = samples.size();
    if (n == 0) return;
    // The cutoff of a sweep moves slowly next to the sample rate: refresh it every few samples.
    constexpr size_t kBlock = 16;
    auto coefficient = [&](size_t i) {
        const double hz = Sweep(startHz, endHz, static_cast<double>(i) / static_cast<double>(n));
        // The share of the gap between y and the input that is closed per sample. The floor of 1
        // Hz keeps it above 0, so the output can't freeze.
        return 1.0 - std::exp(-kTwoPi * std::max(hz, 1.0) / kRate);
    };
    const bool steady = startHz == endHz;
    double a = coefficient(0);
    double y = 0;
    if (periodic)  // one silent pass leaves the filter where the loop's end would leave it
        for (size_t i = 0; i < n; ++i) {
            if (!steady && i % kBlock == 0) a = coefficient(i);
            y += a * (samples[i] - y);
        }
    // y carries over from the silent pass, while a sweep's cutoff goes back to its start at i = 0.
    for (size_t i = 0; i < n; ++i) {
        if (!steady && i % kBlock == 0) a = coefficient(i);
        y += a * (samples[i] - y);
        samples[i] = static_cast<float>(y);
    }
}

float Synth::Peak(std::span<const float> samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

float Synth::Rms(std::span<const float> samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

void Synth::Normalize(std::vector<float>& samples, float peak) {
    const float current = Peak(samples);
    // Also avoids dividing by 0 below.
    if (current <= 0) return;
    const float scale = peak / current;
    for (float& s : samples) s *= scale;
}

void Synth::RotateToZeroCrossing(std::vector<float>& samples) {
    const size_t n = samples.size();
    if (n < 2) return;
    size_t best = n;
    float bestStep = 0;
    for (size_t i = 0; i < n; ++i) {
        // Index 0 is compared with the last sample, since the loop joins there. In {0.5, -0.4,
        // 0.1, -0.6} the step is 1.1 at index 0 and 0.5 at index 2, so the result is {0.1, -0.6,
        // 0.5, -0.4}.
        const float prev = samples[(i + n - 1) % n];
        if (prev < 0 && samples[i] >= 0 && (best == n || samples[i] - prev < bestStep)) {
            best = i;
            bestStep = samples[i] - prev;
        }
    }
    // best is still n when no sample rises through 0, and the buffer is then left alone.
    if (best < n) std::rotate(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(best), samples.end());
}

}  // namespace engine
