#pragma once
// The configured car models of the garage: one row per model, in model order. The shop's car
// items (names, starting coin prices, unlocked flag, performance figures) and the per-model coin
// income of the game database are read from here. Prices and incomes were chosen with the
// economy simulation (tools/economy-sim.cpp); retune them there, not by hand.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "game/state/CarItem.h"

namespace content {

class CarCatalogueData {
public:
    struct Entry {
        int32_t carIndex = 0;
        std::string_view carName{};
        int64_t carPrice = 0;       // starting coin price
        bool isUnlocked = false;    // only model 0 starts unlocked
        CarSpecs carSpec{};
        int64_t carCashreward = 0;  // coins per cash tick of one car of this model
    };

    static std::span<const Entry> Entries();
    // The shop's configured car items, carIndex == position.
    static std::vector<CarItem> CarItems();
    // Per-model income, indexed by model (the game database's carCashreward).
    static std::vector<int64_t> CarCashreward();
};

}  // namespace content
