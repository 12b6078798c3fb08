#pragma once
// The three root records, as the save file holds them.
#include "game/state/GameSettings.h"
#include "game/state/PlayerData.h"
#include "game/state/UpgradableItems.h"

struct SaveRecords {
    PlayerData playerData;
    UpgradableItems upgradableItems;
    GameSettings gameSettings;

    bool operator==(const SaveRecords&) const = default;
};
