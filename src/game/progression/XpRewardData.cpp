/*
 * Answers reward lookups by zero-based stored level from one fixed table. The four getters all go
 * through Row, which limits the level to the table first, so each accepts any int.
 */
#include "game/progression/XpRewardData.h"

#include <algorithm>

const std::map<int32_t, XpDataForReward>& XpRewardData::XpRewardDataDictionary() {
    // Each row is the stored level, then coins, gems, total owned slots and grid columns: reaching
    // level 6 brings 10608 coins and 3 gems and sets 10 slots in 4 columns. From row 40 the coins
    // exceed the int32 range, so they must stay 64-bit.
    static const std::map<int32_t, XpDataForReward> table = {
        {0, {510, 1, 5, 2}},
        {1, {510, 1, 5, 3}},
        {2, {1020, 1, 6, 3}},
        {3, {2040, 2, 7, 3}},
        {4, {4000, 2, 8, 3}},
        {5, {8160, 3, 9, 3}},
        {6, {10608, 3, 10, 4}},
        {7, {14000, 4, 11, 4}},
        {8, {17927, 4, 12, 4}},
        {9, {23305, 5, 12, 4}},
        {10, {30297, 5, 12, 4}},
        {11, {39386, 5, 12, 4}},
        {12, {51201, 5, 12, 4}},
        {13, {66562, 6, 12, 4}},
        {14, {86531, 6, 12, 4}},
        {15, {129796, 6, 12, 4}},
        {16, {194694, 6, 12, 4}},
        {17, {253103, 6, 12, 4}},
        {18, {379654, 6, 12, 4}},
        {19, {569482, 7, 12, 4}},
        {20, {854223, 7, 12, 4}},
        {21, {1281335, 7, 12, 4}},
        {22, {1922002, 7, 12, 4}},
        {23, {2883003, 7, 12, 4}},
        {24, {4324505, 8, 12, 4}},
        {25, {6486758, 8, 12, 4}},
        {26, {9730137, 8, 12, 4}},
        {27, {14595206, 8, 12, 4}},
        {28, {21892809, 8, 12, 4}},
        {29, {32839214, 9, 12, 4}},
        {30, {49258821, 9, 12, 4}},
        {31, {73888232, 9, 12, 4}},
        {32, {110832348, 9, 12, 4}},
        {33, {166248522, 9, 12, 4}},
        {34, {249372783, 10, 12, 4}},
        {35, {374059174, 10, 12, 4}},
        {36, {561088761, 10, 12, 4}},
        {37, {841633142, 10, 12, 4}},
        {38, {1262449713, 10, 12, 4}},
        {39, {1893674570, 10, 12, 4}},
        {40, {2840511855LL, 10, 12, 4}},
        {41, {4260767782LL, 10, 12, 4}},
        {42, {6391151673LL, 10, 12, 4}},
        {43, {9586727510LL, 10, 12, 4}},
    };
    return table;
}

const XpDataForReward& XpRewardData::Row(int playerXpLevel) {
    // Level 50 reads row 43 and level -1 row 0. The keys must run from 0 to kRowCount - 1 without
    // a gap, because at() throws for a missing key.
    return XpRewardDataDictionary().at(std::clamp(playerXpLevel, 0, kRowCount - 1));
}

int64_t XpRewardData::GetRewardedCoins(int playerXpLevel) { return Row(playerXpLevel).coinsReward; }
int XpRewardData::GetRewardedGems(int playerXpLevel) { return Row(playerXpLevel).gemsReward; }
int XpRewardData::GetRewarderSlots(int playerXpLevel) { return Row(playerXpLevel).slotReward; }
int XpRewardData::GetSlotColumnCount(int playerXpLevel) { return Row(playerXpLevel).slotColumnCount; }
