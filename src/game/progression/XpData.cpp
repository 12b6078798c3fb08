/*
 * Writes each change of level or experience to the working copy and the record and saves at once;
 * the two-argument setter fills only the working copies.
 */
#include "game/progression/XpData.h"

#include <algorithm>

#include "game/state/DataManager.h"
#include "game/state/Saturating.h"

int64_t XpData::GetRequiredXpCount() {
    // Level 40 would read entry 37 and level -1 entry 0, so the index cannot leave the table.
    return xpDifference[static_cast<size_t>(std::clamp(playerCurrentXpLevel, 0, kLastLevel))];
}

void XpData::SetPlayerXpLevel(int xpLevel, int64_t xpCount) {
    playerCurrentXpLevel = xpLevel;
    playerXpCount = xpCount;
}

void XpData::SetPlayerXpCount(int64_t xpCount) {
    playerXpCount = SaturatingAdd(playerXpCount, xpCount);
    DataManager::playerData.playerXpCount = SaturatingAdd(DataManager::playerData.playerXpCount, xpCount);
    DataManager::SaveData();
}

void XpData::SetPlayerXpLevel(int xpLevel) {
    playerCurrentXpLevel = xpLevel;
    DataManager::playerData.playerLevel = xpLevel;
    DataManager::SaveData();
}

void XpData::ResetXpCount(int64_t xpCount) {
    playerXpCount = xpCount;
    DataManager::playerData.playerXpCount = xpCount;
    DataManager::SaveData();
}
