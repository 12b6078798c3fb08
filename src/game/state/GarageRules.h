#pragma once
// The garage's rules in one place, for the game and for the economy model that plays it: board
// size, car models, timings, experience and wheel pot of a merge, prices of the gem way, which
// models are sold for coins and which model a gift car is. Rules, not tuning: the tunable values
// (starting prices, incomes) are the car catalogue's.
#include <cstdint>

#include "game/state/GameLimits.h"

struct GarageRules {
    // Slots on the board: the most any level grants.
    static constexpr int32_t kBoardSlots = 12;
    // Slots a new player owns.
    static constexpr int32_t kStartSlots = 4;
    static constexpr int32_t kCarModelCount = ::kCarModelCount;
    // Highest stored level: the experience table's last entry.
    static constexpr int32_t kMaxStoredLevel = ::kMaxPlayerLevel;

    // One cash tick per car, the excess of a long frame dropped.
    static constexpr int64_t kCashTickMs = 1500;
    // From the drop of a merge to the merged car appearing.
    static constexpr int64_t kMergeDelayMs = 500;
    // From closing the car-unlocked popup to the level-up popup it held back.
    static constexpr int64_t kLevelPopupDelayMs = 500;
    static constexpr float Seconds(int64_t ms) { return static_cast<float>(ms) / 1000.0f; }

    // Gems a car costs when the shop sells it for gems.
    static constexpr int64_t kGemPrice = 4;
    // Gift cars placed by one call at the most (one per pass over the board).
    static constexpr int32_t kGiftPassesPerCall = 4;

    // Experience of a merge of two cars of `model`.
    static constexpr int64_t MergeXp(int32_t model) { return 10 * static_cast<int64_t>(model) + 10; }
    // What a merge of two cars of `model` adds to the wheel pot.
    static constexpr int64_t MergeWheelCash(int32_t model) { return 200 * static_cast<int64_t>(model); }
    // What a coin purchase adds to the wheel pot.
    static constexpr int64_t PurchaseWheelCash(int64_t price) { return price / 2; }
    // From this best model on the shop sells the three below it for coins, gems and a video.
    static constexpr int32_t kShopLadderFrom = 4;
    // The highest model sold for coins with `unlocked` as the best model (0 while below the
    // ladder). The generate button offers a model uniformly from [0, that), or model 0 when it is 0.
    static constexpr int32_t HighestCoinModel(int32_t unlocked) {
        return unlocked >= kShopLadderFrom ? unlocked - 3 : 0;
    }
    // Model of a gift car that is not a video's own car.
    static constexpr int32_t GiftModel(int32_t unlocked) { return unlocked < 5 ? 0 : unlocked - 4; }
};
