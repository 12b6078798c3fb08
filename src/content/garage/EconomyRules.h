#pragma once
// The garage's fixed numbers as the economy model needs them: price steps, experience
// requirements and level rewards (read from the game's own tables), timings and which models are
// sold for coins. They are rules of the game, not tuning: the tunable values (starting prices,
// incomes) live in CarCatalogueData.
#include <cstdint>
#include <span>

namespace content {

class EconomyRules {
public:
    struct LevelReward {
        int64_t coinsReward = 0;
        int32_t gemsReward = 0;
        int32_t slotReward = 0;       // owned slots from this level on (absolute)
        int32_t slotColumnCount = 0;  // columns of the slot grid
    };

    static constexpr int32_t kCarModelCount = 40;
    static constexpr int32_t kStartSlots = 4;
    static constexpr int32_t kBoardSlots = 12;       // the most slots any level grants
    static constexpr int32_t kMaxStoredLevel = 37;   // last entry of the requirement table
    static constexpr int64_t kCashTickMs = 1500;     // one cash tick per car, excess dropped
    static constexpr int64_t kMergeDelayMs = 500;    // drop to the merged car appearing
    static constexpr int64_t kLevelPopupDelayMs = 500;  // car-unlocked popup closed to level popup
    static constexpr int64_t kGemPrice = 4;

    // Coin price rise of model k at each coin purchase (before the player's level is added).
    static std::span<const int64_t> CarPriceMultiplier();
    // Experience needed to pass each stored level (index = stored level).
    static std::span<const int64_t> XpDifference();
    // Reward row of each stored level 0..43.
    static std::span<const LevelReward> LevelRewards();

    // Experience of a merge of two cars of `model`.
    static constexpr int64_t MergeXp(int32_t model) { return 10 * static_cast<int64_t>(model) + 10; }
    // The highest model sold for coins with `unlocked` as the best model (0 while below 4). The
    // generate button offers a model uniformly from [0, that), or model 0 when it is 0.
    static constexpr int32_t HighestCoinModel(int32_t unlocked) { return unlocked >= 4 ? unlocked - 3 : 0; }
    // Model of a gift car that is not a video's own car.
    static constexpr int32_t GiftModel(int32_t unlocked) { return unlocked < 5 ? 0 : unlocked - 4; }
};

}  // namespace content
