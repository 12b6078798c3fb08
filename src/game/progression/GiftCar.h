#pragma once
// The model of the parachute's and the free-car popup's gift: four below the best unlocked
// model, model 0 while that is below 5.
#include <cstdint>

#include "game/state/DataManager.h"
#include "game/state/GarageRules.h"

inline int32_t GiftCarModel() {
    return GarageRules::GiftModel(DataManager::playerData.playerUnlockedCarIndex);
}
