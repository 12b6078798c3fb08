#pragma once
// Dresses the road while the race runs: every generation tick it looks 200 units ahead of the
// player's car, finds the nearest point of the road and places pooled scenery there (trees every
// tick, rocks, houses, barrels, boosters on their periods), the jump ramp once at tick 14 and the
// finish line once at tick 48. Nothing is created while racing.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/road/PathSample.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class ObjectPooler;

class EnvironmentManager : public engine::Behaviour {
public:
    float treeGenXPosition = 14;
    float houseGenXposition = 22;
    float rockGenXposition = 16;
    ObjectPooler* treePooler = nullptr;
    std::vector<ObjectPooler*> housePooler;
    std::vector<ObjectPooler*> barrelsPooler;
    ObjectPooler* rockPooler = nullptr;
    ObjectPooler* boosterPooler = nullptr;
    engine::Transform* carModel = nullptr;
    engine::GameObject* speedIncreaser = nullptr;  // the jump ramp
    engine::GameObject* endGameObject = nullptr;   // the finish line
    float rockGenCount = 0, HouseGenCount = 0, speedBoostGenCount = 0, speedJumpGenCount = 0, barrelGenCount = 0;
    float speedBosterGenPoints[4] = {-4.5f, -1.5f, 1.5f, 4.5f};
    engine::PathSample splineResult;
    float generationTime = 0.8f;
    float currentTime = 0;
    bool isJumperGenerated = false;

    void Init(engine::Transform* PlayerCar) { carModel = PlayerCar; }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void GenerateEnvironment();
    void GenerateTree(engine::Vec3 p);
    void GenerateRock(engine::Vec3 p);
    void GenerateHouse(engine::Vec3 p);
    void GenerateBarrel(engine::Vec3 p);
    void GenerateSpeedBooster(engine::Vec3 p);
    void GenerateJumper(engine::Vec3 p);
    void GenerateEndGameLine(engine::Vec3 p);
    void OnGameFinished();

    // Generation ticks so far; skipped placements (a pool with nothing free).
    int ticks() const { return ticks_; }
    int skippedPlacements() const { return skipped_; }

private:
    // Takes a free object of the pool, places it and starts its timer; skips when none is free.
    engine::GameObject* Place(ObjectPooler* pool, engine::Vec3 at);
    void PlaceRoadside(ObjectPooler* pool, engine::Vec3 at, bool rightSide);
    // Two objects of the pool, `across` to the left and right of the path point.
    void PlacePair(ObjectPooler* pool, engine::Vec3 p, float across);
    // Activates a placed object and starts its timer.
    static void Show(engine::GameObject* o);
    ObjectPooler* PickPool(const std::vector<ObjectPooler*>& pools) const;

    engine::Subscription finished_;
    int ticks_ = 0;
    int skipped_ = 0;
};
