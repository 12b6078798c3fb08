#pragma once
// State of the car catalogue: one entry per car of the shop, entry i describing model i.
#include "game/state/CarItem.h"
#include "game/state/RecordList.h"

struct UpgradableItems {
    RecordList<CarItem> carItems;

    bool operator==(const UpgradableItems&) const = default;
};
