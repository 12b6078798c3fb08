#pragma once
// Cruising speeds of the fourteen opponents of one race, indexed by grid place.
#include <vector>

struct AiCarSpeeds {
    std::vector<float> aiCarSpeeds;
};
