#include "content/race/RaceCarData.h"

#include <algorithm>

#include "game/race/SpeedData.h"

namespace content {

float RaceCarData::PlayerCarSpeed(int model) {
    const int k = std::clamp(model, 0, SpeedData::kKeyCount - 1);
    // A little above the middle of the field at that model: the front of the grid starts ahead
    // and stays ahead unless the player uses the boosters, the ramp and knock-outs.
    const auto& row = SpeedData::GetAiCarSpeed(k).aiCarSpeeds;
    return row[7] + 1.0f;
}

}  // namespace content
