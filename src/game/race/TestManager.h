#pragma once
// Development aid bound to development controls: grants money, gems and the next car model.
#include "engine/Behaviour.h"

class TestManager : public engine::Behaviour {
public:
    void AddCoins();
    void AddGems();
    // Stops at the last model: there is no car after it.
    void IncreasePlayerUnlockedCarIndex();
};
