#include "game/state/CarData.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/FloatChars.h"
#include "game/state/DataManager.h"
#include "game/state/GameLimits.h"

CarSpecsData::CarSpecsData(float carSpeed, float carAccelation) : carSpeed(carSpeed), carAccelation(carAccelation) {}

namespace {

// The float nearest to hundredths / 100 (parsed from its decimal text, so no double rounding).
float Hundredths(int hundredths) {
    const std::string text = "0." + std::string(hundredths < 10 ? "0" : "") + std::to_string(hundredths);
    float value = 0;
    engine::FromChars(text.data(), text.data() + text.size(), value);
    return value;
}

std::map<int32_t, CarSpecsData> BuildCarData() {
    std::map<int32_t, CarSpecsData> table;
    for (int32_t i = 0; i < kCarModelCount; ++i) {
        const int speed = 20 + 2 * i;
        // Acceleration skips 0.20: 0.18 at model 4, 0.22 at model 5.
        const int acceleration = i <= 4 ? 10 + 2 * i : 12 + 2 * i;
        table.emplace(i, CarSpecsData(Hundredths(speed), Hundredths(acceleration)));
    }
    return table;
}

// The row of the best unlocked model. The index stays within the catalogue in play (the last
// merge is refused); a development key can push it further, and then the last row is shown.
const CarSpecsData& UnlockedRow() {
    const int32_t index = std::clamp(DataManager::playerData.playerUnlockedCarIndex, 0, kCarModelCount - 1);
    return CarData::carData.at(index);
}

}  // namespace

const std::map<int32_t, CarSpecsData> CarData::carData = BuildCarData();

float CarData::GetCarSpeed() { return UnlockedRow().carSpeed; }

float CarData::GetCarAccelaration() { return UnlockedRow().carAccelation; }

void CarData::Initialize() {}
