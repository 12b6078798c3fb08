#pragma once
// The model of the parachute's and the free-car popup's gift: four below the best unlocked
// model, model 0 while that is below 5.
#include <cstdint>

#include "game/state/DataManager.h"

inline int32_t GiftCarModel() {
    const int32_t unlocked = DataManager::playerData.playerUnlockedCarIndex;
    return unlocked < 5 ? 0 : unlocked - 4;
}
