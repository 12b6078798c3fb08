#include "game/progression/XpManager.h"

#include <string>

#include "engine/Log.h"
#include "game/progression/XpData.h"
#include "game/state/DataManager.h"
#include "game/state/Saturating.h"

void XpManager::Initialize() {
    XpData::SetPlayerXpLevel(DataManager::playerData.playerLevel, DataManager::playerData.playerXpCount);
}

void XpManager::UpdarePlayerXp(int64_t count) {
    XpData::SetPlayerXpCount(count);
    CalCulateXp();
}

void XpManager::CalCulateXp() {
    const int64_t required = XpData::GetRequiredXpCount();
    const int64_t excess = SaturatingSub(XpData::PlayerXpCount(), required);
    hasIncreasePlayerXpLevel = false;
    if (excess >= 1) {
        if (XpData::PlayerXpLevel() < XpData::kLastLevel) {
            XpData::ResetXpCount(excess);
            XpData::SetPlayerXpLevel(XpData::PlayerXpLevel() + 1);
            hasIncreasePlayerXpLevel = true;
        } else {
            // The last level has no next requirement: stay there with a full bar.
            XpData::ResetXpCount(required);
        }
    }
    const int level = XpData::PlayerXpLevel();
    const int64_t xp = XpData::PlayerXpCount();
    const int64_t requirement = XpData::GetRequiredXpCount();
    if (OnXpCountUpdated.listenerCount() > 0) OnXpCountUpdated.Invoke(level, xp, requirement, hasIncreasePlayerXpLevel);
    engine::Log::Info("XpManager - Player Xp Level - " + std::to_string(level) + " Player Xp Count - " +
                      std::to_string(xp) + " RequiredXp - " + std::to_string(requirement));
}

float XpManager::GetPlayerXpRatio() {
    return static_cast<float>(XpData::PlayerXpCount()) / static_cast<float>(XpData::GetRequiredXpCount());
}

int XpManager::GetPlayerXpLevel() { return DataManager::playerData.playerLevel + 1; }
