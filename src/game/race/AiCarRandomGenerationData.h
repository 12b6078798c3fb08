#pragma once
// One line-up: which opponent body (index into the field's bodies) stands on each grid place.
#include <cstdint>
#include <vector>

struct AiCarRandomGenerationData {
    std::vector<int32_t> carIndex;  // 14 entries, index = grid place
};
