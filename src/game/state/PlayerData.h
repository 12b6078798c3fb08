#pragma once
// The player record. The declaration order of the fields is the order of the members in the save
// file: keep it.
#include <cstdint>
#include <optional>
#include <string>

#include "game/state/GarageRules.h"
#include "game/state/RecordList.h"
#include "game/state/SlotData.h"

struct PlayerData {
    std::optional<std::string> playerName;  // absent until the player types one; never empty
    bool isUserPlayedTutorial = false;
    int64_t money = 0;
    int64_t gems = 0;
    int64_t spinWheelCash = 0;              // coin pot of the wheels of fortune
    bool canShowAds = false;                // true: no interstitial adverts
    int32_t playerLevel = 0;                // zero-based; shown plus one
    int64_t playerXpCount = 0;              // experience inside the current level
    int32_t playerUnlockedCarIndex = 0;     // best model reached by merging; only grows
    bool isUserUsedFreeSpinWheel = false;
    int32_t playerOwnedSlots = GarageRules::kStartSlots;           // the first this-many board slots are usable
    int32_t playerSessionNumber = 0;        // launch counter; the first launch sees 1
    int32_t playerAvatarIndex = 0;
    bool isAppRated = false;
    RecordList<SlotData> slotData;          // one entry per board slot once the garage has started

    bool operator==(const PlayerData&) const = default;
};
