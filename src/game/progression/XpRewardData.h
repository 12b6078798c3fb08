#pragma once
// The level reward table: coins, gems, owned slots and grid columns of every stored level 0..43.
#include <cstdint>
#include <map>

#include "game/progression/XpDataForReward.h"

class XpRewardData {
public:
    static constexpr int kRowCount = 44;

    // Built on first use, never changed.
    static const std::map<int32_t, XpDataForReward>& XpRewardDataDictionary();

    // Rows of the given stored level (a level past the table reads the last row).
    static int64_t GetRewardedCoins(int playerXpLevel);
    static int GetRewardedGems(int playerXpLevel);
    static int GetRewarderSlots(int playerXpLevel);
    static int GetSlotColumnCount(int playerXpLevel);

private:
    static const XpDataForReward& Row(int playerXpLevel);
};
