#pragma once
// Kind of a reward, shared by the top bar, the wheels, the loot box and the flying icons.
#include <cstdint>

enum class RewardType : int32_t {
    GEMS = 0,
    COINS = 1,
    CARS = 2,
};
