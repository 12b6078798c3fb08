#include "engine/platform/Random.h"

#include <random>

namespace engine {
namespace {

uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void Random::Seed(uint64_t seed) {
    uint64_t state = seed;
    const uint64_t a = SplitMix64(state);
    const uint64_t b = SplitMix64(state);
    s_[0] = static_cast<uint32_t>(a);
    s_[1] = static_cast<uint32_t>(a >> 32);
    s_[2] = static_cast<uint32_t>(b);
    s_[3] = static_cast<uint32_t>(b >> 32);
    // xoshiro must not start from the all-zero state.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::NextUInt() {
    const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

uint32_t Random::Below(uint32_t bound) {
    // Lemire's multiply-and-reject: the high word of draw * bound, rejecting the few low words
    // that would make some results more likely than others.
    uint64_t product = static_cast<uint64_t>(NextUInt()) * bound;
    auto low = static_cast<uint32_t>(product);
    if (low < bound) {
        const uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = static_cast<uint64_t>(NextUInt()) * bound;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 32);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    return static_cast<int>(static_cast<int64_t>(min) + Below(span));
}

float Random::MapFloat(float min, float max, uint32_t step) {
    if (step >= kFloatSteps) return max;
    // In double: the difference of two floats and its product with a 24-bit fraction are exact
    // for all but extreme spans, so fused or separate multiply-add round the same way.
    const double t = static_cast<double>(step) / kFloatSteps;
    const double value = static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * t;
    auto result = static_cast<float>(value);
    const float lo = min < max ? min : max;
    const float hi = min < max ? max : min;
    if (result < lo) result = lo;
    if (result > hi) result = hi;
    return result;
}

float Random::Range(float min, float max) { return MapFloat(min, max, Below(kFloatSteps + 1)); }

float Random::Value() { return MapFloat(0.0f, 1.0f, Below(kFloatSteps + 1)); }

Random& Random::Current() {
    static Random global(std::random_device{}());
    return global;
}

}  // namespace engine
