#pragma once
// Puts the fourteen computer opponents of a race on the road: picks one of the line-ups, makes
// the cars, places them on their grid places with their lanes and start fractions, and at the
// race start gives each its cruising speed for the player's model (and the jumper car its own).
// It belongs to the race scene: every race brings its own manager and field.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "game/race/AiCarRandomGenerationData.h"

namespace engine {
class GameObject;
}

class AiCarController;

class AiCarsManager : public engine::Behaviour {
public:
    using CarTemplate = std::function<engine::GameObject*()>;
    static constexpr int kOpponents = 14;

    inline static AiCarsManager* instance = nullptr;

    std::vector<AiCarController*> aiCars;  // index = grid place
    AiCarController* carJumper = nullptr;  // set in the scene
    std::vector<CarTemplate> aiCarObjects;  // set in the scene: at least 20 bodies

    std::vector<float> aiCarsStartPoint;
    std::vector<engine::Vec3> StartPositionData;
    std::vector<AiCarRandomGenerationData> aiCarsData;

    AiCarsManager();
    void Awake() override;
    void OnDestroy() override;

    void SpawnAiCars();
    void Init();

    int32_t lineUp() const { return lineUp_; }

private:
    std::vector<float> widthData;
    std::vector<int32_t> laneCountData;
    std::vector<int32_t> startLaneData;
    int32_t lineUp_ = 0;
};
