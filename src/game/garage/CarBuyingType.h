#pragma once
// How a car shop entry can be bought at the moment.
#include <cstdint>

enum class CarBuyingType : int32_t {
    COINS = 0,
    GEMS = 1,
    REWARDED_VIDEO = 2,
    LOCKED = 3,
};
