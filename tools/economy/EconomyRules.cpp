/*
 * Hands the economy model views of the game's own price, experience and reward tables, so that it
 * cannot drift from them; a price or level table whose length stops matching the garage's limits
 * breaks the build.
 */
#include "tools/economy/EconomyRules.h"

#include <vector>

#include "game/garage/CarPanel_C.h"
#include "game/progression/XpData.h"
#include "game/progression/XpRewardData.h"

namespace tools {

// The model plays by the game's own tables.
static_assert(CarPanel_C::carPriceMultiplier.size() == GarageRules::kCarModelCount);
static_assert(XpData::kLevelCount == GarageRules::kMaxStoredLevel + 1);

std::span<const int64_t> EconomyRules::CarPriceMultiplier() { return CarPanel_C::carPriceMultiplier; }

std::span<const int64_t> EconomyRules::XpDifference() { return XpData::xpDifference; }

std::span<const EconomyRules::LevelReward> EconomyRules::LevelRewards() {
    // Built once, on the first call, and kept until the program ends, so the returned span stays
    // valid. Row k belongs to stored level k.
    static const std::vector<LevelReward> rows = [] {
        std::vector<LevelReward> out;
        for (int level = 0; level < XpRewardData::kRowCount; ++level) {
            out.push_back({XpRewardData::GetRewardedCoins(level), XpRewardData::GetRewardedGems(level),
                           XpRewardData::GetRewarderSlots(level), XpRewardData::GetSlotColumnCount(level)});
        }
        return out;
    }();
    return rows;
}

}  // namespace tools
