/*
 * Builds the opponent field in two stages that share aiCars. Awake claims the instance pointer,
 * picks a random line-up and fills the list with placed cars; Init later walks that list to hand
 * out cruising speeds, so it does nothing for opponents before spawning has run.
 */
#include "game/race/AiCarsManager.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/platform/Random.h"
#include "game/race/AiCarController.h"
#include "game/race/RaceGrid.h"
#include "game/race/SpeedData.h"
#include "game/state/DataManager.h"

AiCarsManager::AiCarsManager()
    : aiCarsStartPoint(race_grid::StartPoints()),
      StartPositionData(race_grid::StartPositions()),
      aiCarsData(race_grid::LineUps()),
      widthData(race_grid::Widths()),
      laneCountData(race_grid::LaneCounts()),
      startLaneData(race_grid::StartLanes()) {}

void AiCarsManager::Awake() {
    if (instance && instance != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    SpawnAiCars();
}

void AiCarsManager::OnDestroy() {
    // A duplicate destroyed in Awake comes through here too and must leave the pointer to the
    // surviving manager alone.
    if (instance == this) instance = nullptr;
}

void AiCarsManager::SpawnAiCars() {
    aiCars.clear();
    lineUp_ = engine::Random::Current().Range(0, static_cast<int>(aiCarsData.size()));
    const AiCarRandomGenerationData& row = aiCarsData.at(static_cast<size_t>(lineUp_));
    for (size_t i = 0; i < kOpponents; ++i) {
        const CarTemplate& make = aiCarObjects.at(static_cast<size_t>(row.carIndex.at(i)));
        engine::GameObject* car = make ? make() : nullptr;
        AiCarController* ai = car ? car->GetComponent<AiCarController>() : nullptr;
        if (!ai) continue;
        car->transform()->SetLocalPosition(StartPositionData.at(i));
        car->transform()->SetLocalRotation(engine::Quat::Identity());
        aiCars.push_back(ai);
        ai->width = widthData.at(i);
        ai->laneCount = laneCountData.at(i);
        ai->startLane = startLaneData.at(i);
        // Counted from 1, so the first car gets 1 and its gridPlace() gives back 0.
        ai->carIndex = static_cast<float>(i + 1);
        ai->startPosition = aiCarsStartPoint.at(i);
    }
}

void AiCarsManager::Init() {
    const int32_t k = DataManager::playerData.playerUnlockedCarIndex;
    const AiCarSpeeds& speeds = SpeedData::GetAiCarSpeed(k);
    for (size_t i = 0; i < aiCars.size(); ++i) {
        const float s = speeds.aiCarSpeeds.at(i);
        // Above unlocked model 5 the opponents run 0.1 slower: a table speed of 30 becomes 29.9
        // for model 6 and stays 30 for model 5.
        aiCars[i]->speed = k > 5 ? s - 0.1f : s;
    }
    if (carJumper) carJumper->speed = SpeedData::GetCarJumperSpeed(k);
}
