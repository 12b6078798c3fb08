#pragma once
// Speed and acceleration of every car model, shown as two bars in the garage and in the
// car-unlocked popup. Both are fractions 0..1 used directly as fill amounts.
#include <cstdint>
#include <map>

struct CarSpecsData {
    float carSpeed;
    float carAccelation;

    CarSpecsData(float carSpeed, float carAccelation);
};

class CarData {
public:
    // Model index -> its figures; 40 entries, models 0 to 39.
    static const std::map<int32_t, CarSpecsData> carData;

    // The figures of the player's best unlocked model (playerUnlockedCarIndex).
    static float GetCarSpeed();
    static float GetCarAccelaration();
    static void Initialize();
};
