#pragma once
// Seedable uniform random numbers that give the same sequence for the same seed on every machine:
// the generator (xoshiro128**, seeded through splitmix64) and the mapping to ranges are our own,
// using integer arithmetic, so no standard-library distribution can change the results.
#include <cstdint>

namespace engine {

class Random {
public:
    // Float draws take one of kFloatSteps + 1 evenly spaced points, both bounds included.
    static constexpr uint32_t kFloatSteps = 1u << 24;

    explicit Random(uint64_t seed = 0) { Seed(seed); }
    void Seed(uint64_t seed);

    // Next raw 32-bit output of the generator.
    uint32_t NextUInt();
    // Integer from [min, max); min when max <= min.
    int Range(int min, int max);
    // Float from [min, max], both bounds included (also when min > max: between the two).
    float Range(float min, float max);
    // Float from [0, 1], both bounds included.
    float Value();

    // The point `step` of kFloatSteps between min (step 0) and max (step kFloatSteps).
    static float MapFloat(float min, float max, uint32_t step);

    // The process-wide generator. Seeded from the system until it is seeded again (--seed).
    static Random& Current();

private:
    // Integer from [0, bound), without modulo bias; bound > 0.
    uint32_t Below(uint32_t bound);
    uint32_t s_[4] = {};
};

}  // namespace engine
