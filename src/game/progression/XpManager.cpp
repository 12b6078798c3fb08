/*
 * Turns experience gains into level changes. A gain is added and saved through XpData, CheckLevel
 * then raises the level if the requirement is exceeded, and CalCulateXp tells the listeners; the
 * quiet variant returns the flag instead. Initialize has to run before the first gain, because the
 * check works on XpData's working copies.
 */
#include "game/progression/XpManager.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "game/progression/XpData.h"
#include "game/progression/XpRewardData.h"
#include "game/state/DataManager.h"
#include "game/state/Saturating.h"

void XpManager::Initialize() {
    XpData::SetPlayerXpLevel(DataManager::playerData.playerLevel, DataManager::playerData.playerXpCount);
}

void XpManager::UpdarePlayerXp(int64_t count) {
    XpData::SetPlayerXpCount(count);
    CalCulateXp();
}

void XpManager::CheckLevel() {
    // Read before the level changes, as the excess belongs to the old level. The requirement must
    // be exceeded, not just met: at level 0, 40 experience stays, while 41 gives level 1 with 1
    // left.
    const int64_t required = XpData::GetRequiredXpCount();
    const int64_t excess = SaturatingSub(XpData::PlayerXpCount(), required);
    hasIncreasePlayerXpLevel = false;
    if (excess >= 1) {
        if (XpData::PlayerXpLevel() < XpData::kLastLevel) {
            XpData::ResetXpCount(excess);
            // At most one level per call: 150 at level 0 leaves 110 at level 1, although that
            // level needs 60, and the next check raises it again.
            XpData::SetPlayerXpLevel(XpData::PlayerXpLevel() + 1);
            hasIncreasePlayerXpLevel = true;
        } else {
            // The last level has no next requirement: stay there with a full bar.
            XpData::ResetXpCount(required);
        }
    }
}

void XpManager::CalCulateXp() {
    CheckLevel();
    const int level = XpData::PlayerXpLevel();
    const int64_t xp = XpData::PlayerXpCount();
    const int64_t requirement = XpData::GetRequiredXpCount();
    // Values are read after the check, so listeners see the new level with its own requirement and
    // the carried experience.
    if (OnXpCountUpdated.listenerCount() > 0) OnXpCountUpdated.Invoke(level, xp, requirement, hasIncreasePlayerXpLevel);
    engine::Log::Info("XpManager - Player Xp Level - " + std::to_string(level) + " Player Xp Count - " +
                      std::to_string(xp) + " RequiredXp - " + std::to_string(requirement));
}

bool XpManager::UpdarePlayerXpWithoutNotifying(int64_t count) {
    XpData::SetPlayerXpCount(count);
    CheckLevel();
    engine::Log::Info("XpManager - Player Xp Level - " + std::to_string(XpData::PlayerXpLevel()) +
                      " Player Xp Count - " + std::to_string(XpData::PlayerXpCount()) + " (game closing)");
    return hasIncreasePlayerXpLevel;
}

void XpManager::PayLevelRewardInRecord(int32_t storedLevel) {
    PlayerData& player = DataManager::playerData;
    player.money = SaturatingAdd(player.money, XpRewardData::GetRewardedCoins(storedLevel));
    player.gems = SaturatingAdd(player.gems, static_cast<int64_t>(XpRewardData::GetRewardedGems(storedLevel)));
    // The row holds a total, so the larger value is kept instead of a sum.
    player.playerOwnedSlots = std::max(player.playerOwnedSlots, XpRewardData::GetRewarderSlots(storedLevel));
    DataManager::SaveData();
    engine::Log::Info("XpManager - Reward of level " + std::to_string(static_cast<int64_t>(storedLevel) + 1) +
                      " paid without its popup");
}

float XpManager::GetPlayerXpRatio() {
    // No requirement is below 40, so the divisor is never zero. The ratio can pass 1 while a large
    // carried excess waits for the next check.
    return static_cast<float>(XpData::PlayerXpCount()) / static_cast<float>(XpData::GetRequiredXpCount());
}

int XpManager::GetPlayerXpLevel() { return DataManager::playerData.playerLevel + 1; }
