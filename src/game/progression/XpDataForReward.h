#pragma once
// What one player level brings: coins and gems on reaching it, the owned slot count from it on
// and the slot grid's column count.
#include <cstdint>

struct XpDataForReward {
    XpDataForReward(int64_t coinsReward, int32_t gemsReward, int32_t slotReward, int32_t slotColumnCount)
        : coinsReward(coinsReward), gemsReward(gemsReward), slotReward(slotReward), slotColumnCount(slotColumnCount) {}

    int64_t coinsReward;
    int32_t gemsReward;
    int32_t slotReward;       // absolute count, not an increment
    int32_t slotColumnCount;
};
