#pragma once
// Opponent and jumper-car speeds by the player's unlocked model (keys 0..39): the field gets
// faster as the player unlocks better cars. Built once on first use, never changed.
#include <cstdint>
#include <map>

#include "game/race/AiCarSpeeds.h"

class SpeedData {
public:
    static constexpr int kKeyCount = 40;
    static constexpr int kGridPlaces = 14;

    // The shared row for that key; read only. A key outside 0..39 throws std::out_of_range.
    static const AiCarSpeeds& GetAiCarSpeed(int32_t playerCarIndex);
    static float GetCarJumperSpeed(int32_t playerCarIndex);

    static const std::map<int32_t, AiCarSpeeds>& speedData();
    static const std::map<int32_t, float>& carJumperSpeed();
};
