#pragma once
// Working copies of the player's stored level and the experience inside it, and the experience
// each stored level requires. Process-wide state.
#include <array>
#include <cstddef>
#include <cstdint>

class XpData {
public:
    static constexpr int kLevelCount = 38;  // stored levels 0..37 have a requirement

    // Experience required to pass each stored level: ten given values, then doubling.
    static constexpr std::array<int64_t, kLevelCount> xpDifference = [] {
        std::array<int64_t, kLevelCount> t{40, 60, 120, 240, 480, 960, 1500, 2500, 4680, 15360};
        for (int i = 10; i < kLevelCount; ++i) t[static_cast<std::size_t>(i)] = 2 * t[static_cast<std::size_t>(i - 1)];
        return t;
    }();
    static constexpr int kLastLevel = kLevelCount - 1;

    static int64_t PlayerXpCount() { return playerXpCount; }
    static int32_t PlayerXpLevel() { return playerCurrentXpLevel; }

    // Requirement of the working level (the working level is kept within the table).
    static int64_t GetRequiredXpCount();
    // Both working copies; the record is not touched.
    static void SetPlayerXpLevel(int xpLevel, int64_t xpCount);
    // Adds to the working and the record's experience (saturating), then saves.
    static void SetPlayerXpCount(int64_t xpCount);
    // Working and the record's level, then saves.
    static void SetPlayerXpLevel(int xpLevel);
    // Working and the record's experience, then saves.
    static void ResetXpCount(int64_t xpCount);

private:
    inline static int32_t playerCurrentXpLevel = 0;
    inline static int64_t playerXpCount = 0;
};
