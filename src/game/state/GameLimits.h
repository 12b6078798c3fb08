#pragma once
// Sizes of the game's tables that saved values index into. A loaded save is brought into these
// ranges (see SaveSanitizer), so the rest of the game can index its tables without checks.
#include <cstdint>

// Car models are numbered 0 .. kCarModelCount - 1.
inline constexpr int32_t kCarModelCount = 40;
// Highest stored (zero-based) player level the experience table covers: its last index.
inline constexpr int32_t kMaxPlayerLevel = 37;
// Number of avatar pictures (the racers' country flags, indexes 0 to 13).
inline constexpr int32_t kAvatarCount = 14;

// The same limits as a value, so code and tests can pass other tables.
struct GameLimits {
    int32_t carModelCount = kCarModelCount;
    int32_t maxPlayerLevel = kMaxPlayerLevel;
    int32_t avatarCount = kAvatarCount;
};
