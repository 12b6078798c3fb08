#pragma once
// Experience bookkeeping: gains from merges, the level check with the excess carried over, and
// the notification to the top bar and the garage controller. Process-wide state.
//
// Past the last level of the requirement table the level stays at that level and the experience
// stops at its requirement: the bar shows full and no further level is reached.
#include <cstdint>

#include "engine/Event.h"

class XpManager {
public:
    // (working stored level, working experience, requirement of that level, level raised).
    inline static engine::Event<int, int64_t, int64_t, bool> OnXpCountUpdated;
    inline static bool hasIncreasePlayerXpLevel = false;

    // Working copies from the record; nothing saved.
    static void Initialize();
    static void UpdarePlayerXp(int64_t count);
    static void CalCulateXp();
    static float GetPlayerXpRatio();
    // The displayed level: stored level + 1.
    static int GetPlayerXpLevel();
};
