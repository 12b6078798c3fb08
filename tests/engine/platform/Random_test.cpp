/*
 * Checks that Random's integer and float draws keep to their bounds and repeat from a given seed.
 * Seeds are fixed, so a failure shows up again on the next run. The last test uses the shared
 * generator from Random::Current(), whose state outlives a test, so it seeds that generator before
 * each draw it compares.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

namespace {

using engine::Random;

TEST(Random, IntRangeExcludesTheUpperBound) {
    Random random(7);
    std::array<int, 10> counts{};
    for (int i = 0; i < 20000; ++i) {
        const int v = random.Range(0, 10);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10);
        ++counts[static_cast<size_t>(v)];
    }
    // Every value turns up about equally often (fixed seed: no flakiness).
    for (int count : counts) {
        // 20000 draws over 10 values average 2000 each, so these limits allow 15 percent either
        // way.
        EXPECT_GT(count, 1700);
        EXPECT_LT(count, 2300);
    }
    for (int i = 0; i < 1000; ++i) {
        const int v = random.Range(-3, -1);
        ASSERT_TRUE(v == -3 || v == -2) << v;
        // This span is wider than an int can hold, so a width worked out in int would overflow.
        const int wide = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
}

TEST(Random, EmptyOrReversedIntRangeGivesMin) {
    Random random(1);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 1), 5);
    // INT_MIN - INT_MAX does not fit in an int, so the check for an empty range cannot rest on a
    // signed difference.
    EXPECT_EQ(random.Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(Random, FloatRangeIncludesBothBounds) {
    // The draw is one of kFloatSteps + 1 points; the first and last are the bounds exactly.
    struct Case {
        float min, max;
    };
    const Case cases[] = {{0.0f, 1.0f}, {-2.5f, 7.25f}, {0.1f, 0.3f}, {10.0f, -10.0f}, {3.0f, 3.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(Random::MapFloat(c.min, c.max, 0), c.min);
        EXPECT_EQ(Random::MapFloat(c.min, c.max, Random::kFloatSteps), c.max);
        const float middle = Random::MapFloat(c.min, c.max, Random::kFloatSteps / 2);
        EXPECT_FLOAT_EQ(middle, (c.min + c.max) / 2);
    }
    Random random(99);
    // Both start outside the 0 to 1 range of Value(), so the first draw replaces them.
    float lowest = 2.0f, highest = -1.0f;
    for (int i = 0; i < 20000; ++i) {
        const float v = random.Range(0.25f, 0.75f);
        ASSERT_GE(v, 0.25f);
        ASSERT_LE(v, 0.75f);
        const float u = random.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        lowest = std::min(lowest, u);
        highest = std::max(highest, u);
        // Reversed float bounds still span the values between them, unlike the integer overload,
        // which returns min.
        const float r = random.Range(10.0f, -10.0f);
        ASSERT_GE(r, -10.0f);
        ASSERT_LE(r, 10.0f);
    }
    // About 20 of 20000 even draws fall below 0.001, and as many above 0.999.
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

TEST(Random, SameSeedSameSequence) {
    Random a(12345), b(12345), c(12346);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint32_t va = a.NextUInt();
        EXPECT_EQ(va, b.NextUInt());
        differs |= va != c.NextUInt();
    }
    EXPECT_TRUE(differs);
    // Both have moved on by 100 draws, so this shows that Seed goes back to the start of the
    // sequence.
    a.Seed(12345);
    b.Seed(12345);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
        EXPECT_EQ(a.Range(-1.0f, 1.0f), b.Range(-1.0f, 1.0f));
    }
}

TEST(Random, SequenceIsPinned) {
    // Headless replays and saved seeds rely on these exact numbers on every machine.
    Random random(42);
    std::vector<uint32_t> raw;
    for (int i = 0; i < 4; ++i) raw.push_back(random.NextUInt());
    EXPECT_EQ(raw, (std::vector<uint32_t>{1776835114u, 4165204688u, 17111135u, 2317295270u}));
    random.Seed(2024);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) ints.push_back(random.Range(0, 100));
    EXPECT_EQ(ints, (std::vector<int>{12, 31, 78, 3, 73, 72, 83, 7}));
    random.Seed(0);
    std::vector<float> floats;
    for (int i = 0; i < 4; ++i) floats.push_back(random.Range(-5.0f, 5.0f));
    // The floats are compared exactly, so a change in how raw numbers map to floats fails here
    // even if the raw sequence stays the same.
    EXPECT_EQ(floats, (std::vector<float>{3.70254803f, 1.01693988f, 1.69797182f, 2.65157938f}));
}

TEST(Random, GlobalGeneratorFollowsTheSeedFlag) {
    Random::Current().Seed(77);
    const int first = Random::Current().Range(0, 1000000);
    Random::Current().Seed(77);
    EXPECT_EQ(Random::Current().Range(0, 1000000), first);
    EXPECT_EQ(Random(77).Range(0, 1000000), first);
}

}  // namespace
