/*
 * Changes the player's data directly, then saves it. The two currency grants also refresh the
 * resource panel after saving; the car unlock writes a log line instead.
 */
#include "game/race/TestManager.h"

#include <string>

#include "engine/Log.h"
#include "game/garage/ResourcePanel_C.h"
#include "game/state/DataManager.h"
#include "game/state/GameLimits.h"
#include "game/state/Saturating.h"

void TestManager::AddCoins() {
    DataManager::playerData.money = SaturatingAdd<int64_t>(DataManager::playerData.money, 100000);
    // Assigned, not added: repeated calls leave it at 3500 while the money grows.
    DataManager::playerData.spinWheelCash = 3500;
    DataManager::SaveData();
    ResourcePanel_C::UpdatePlayerResources();
}

void TestManager::AddGems() {
    DataManager::playerData.gems = SaturatingAdd<int64_t>(DataManager::playerData.gems, 500);
    DataManager::SaveData();
    ResourcePanel_C::UpdatePlayerResources();
}

void TestManager::IncreasePlayerUnlockedCarIndex() {
    PlayerData& p = DataManager::playerData;
    if (p.playerUnlockedCarIndex >= kCarModelCount - 1) return;
    p.playerUnlockedCarIndex += 1;
    auto& cars = DataManager::upgradableItems.carItems;
    // The item list may be shorter than the model count; the index still advances then, with no
    // item marked.
    if (static_cast<size_t>(p.playerUnlockedCarIndex) < cars.size())
        cars[static_cast<size_t>(p.playerUnlockedCarIndex)].isUnlocked = true;
    DataManager::SaveData();
    engine::Log::Info("TestManager, test Player Car Unlocked increased to " + std::to_string(p.playerUnlockedCarIndex));
}
