#pragma once
// The game's tables as the economy model reads them: price steps, experience requirements and
// level rewards. The garage's other rules (board, timings, merge experience, gifts) are
// GarageRules; the tunable values (starting prices, incomes) live in CarCatalogueData.
#include <cstdint>
#include <span>

#include "game/state/GarageRules.h"

namespace tools {

class EconomyRules {
public:
    struct LevelReward {
        int64_t coinsReward = 0;
        int32_t gemsReward = 0;
        int32_t slotReward = 0;       // owned slots from this level on (absolute)
        int32_t slotColumnCount = 0;  // columns of the slot grid
    };

    // Coin price rise of model k at each coin purchase (before the player's level is added).
    static std::span<const int64_t> CarPriceMultiplier();
    // Experience needed to pass each stored level (index = stored level).
    static std::span<const int64_t> XpDifference();
    // Reward row of each stored level 0..43.
    static std::span<const LevelReward> LevelRewards();
};

}  // namespace tools
