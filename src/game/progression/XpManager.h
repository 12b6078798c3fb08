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
    // A gain while the game goes away (a merge finished into the save at a quit): the same
    // bookkeeping and saves, no notification (the listeners may be gone). True when it raised
    // the level.
    static bool UpdarePlayerXpWithoutNotifying(int64_t count);
    // Credits the reward row of a reached stored level to the record and saves, with no popup:
    // for a level whose popup cannot come any more. The owned slots never shrink.
    static void PayLevelRewardInRecord(int32_t storedLevel);
    static float GetPlayerXpRatio();
    // The displayed level: stored level + 1.
    static int GetPlayerXpLevel();

private:
    // The level check with the excess carried over; sets hasIncreasePlayerXpLevel.
    static void CheckLevel();
};
