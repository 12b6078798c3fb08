#pragma once
// One car model's catalogue state. Initial values come from the car shop's configured cars.
#include <cstdint>
#include <optional>
#include <string>

#include "game/state/CarSpecs.h"

struct CarItem {
    int32_t carIndex = 0;                // the model index, equal to the entry's position
    std::optional<std::string> carName;  // display name, absent when never set
    int64_t carPrice = 0;                // current price in coins
    bool isUnlocked = false;
    CarSpecs carSpec;

    bool operator==(const CarItem&) const = default;
};
