#pragma once
// One garage slot's content.
#include <cstdint>

struct SlotData {
    int32_t slotItemId = -1;  // model index of the car in the slot, -1 when empty

    bool operator==(const SlotData&) const = default;
};
