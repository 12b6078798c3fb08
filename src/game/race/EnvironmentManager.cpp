/*
 * Places scenery on a timer. Update moves this object onto the car, then each tick projects a
 * point ahead of it onto the road and passes the result to the Generate methods, which position
 * and activate the objects. Per-kind counters rise by one a tick, and the resets in those methods
 * make the periods repeat. Once stopLevelGeneration is set, Update only follows the car.
 */
#include "game/race/EnvironmentManager.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/platform/Random.h"
#include "engine/road/LevelGenerator.h"
#include "game/race/DisableObject.h"
#include "game/race/GamePlayManager.h"
#include "game/race/MainCarController.h"
#include "game/race/ObjectPooler.h"

void EnvironmentManager::OnEnable() {
    finished_ = MainCarController::OngameFinished.Subscribe([this] { OnGameFinished(); });
}

void EnvironmentManager::OnDisable() { finished_.Reset(); }

void EnvironmentManager::Update() {
    if (carModel) transform()->SetPosition(carModel->position());
    if (GamePlayManager::instance && GamePlayManager::instance->stopLevelGeneration) return;
    GenerateEnvironment();
}

void EnvironmentManager::GenerateEnvironment() {
    currentTime -= engine::Time::deltaTime();
    engine::LevelGenerator* gen = engine::LevelGenerator::instance;
    // While the road is not ready the timer keeps falling below zero, so the first tick comes in
    // the first frame it is ready.
    if (currentTime > 0 || !gen || !gen->ready()) return;
    currentTime = generationTime;
    ++ticks_;
    gen->Project(transform()->position() + engine::Vec3{0, 0, 200}, splineResult);
    const engine::Vec3 p = splineResult.position;
    GenerateTree(p);
    rockGenCount += 1;
    HouseGenCount += 1;
    speedBoostGenCount += 1;
    speedJumpGenCount += 1;
    barrelGenCount += 1;
    if (rockGenCount == 6) GenerateRock(p);
    if (HouseGenCount == 8) GenerateHouse(p);
    if (speedBoostGenCount == 4) GenerateSpeedBooster(p);
    // This counter serves both one-time objects. The ramp resets it at tick 14 and
    // isJumperGenerated blocks a second ramp, so it counts on to 34, which is tick 14 + 34 = 48.
    // It is not reset there, so the finish line is not placed twice.
    if (speedJumpGenCount == 14 && !isJumperGenerated) GenerateJumper(p);
    if (barrelGenCount == 3) GenerateBarrel(p);
    if (speedJumpGenCount == 34) GenerateEndGameLine(p);
}

engine::GameObject* EnvironmentManager::Place(ObjectPooler* pool, engine::Vec3 at) {
    engine::GameObject* o = pool ? pool->GetPooledObject() : nullptr;
    if (!o) {
        // A pool with nothing free skips this one placement.
        ++skipped_;
        return nullptr;
    }
    o->transform()->SetPosition(at);
    return o;
}

void EnvironmentManager::Show(engine::GameObject* o) {
    o->SetActive(true);
    if (auto* d = o->GetComponent<DisableObject>()) d->PlayAnim();
}

void EnvironmentManager::PlaceRoadside(ObjectPooler* pool, engine::Vec3 at, bool rightSide) {
    engine::GameObject* o = Place(pool, at);
    if (!o) return;
    // Lamps face the road from both sides.
    if (o->CompareTag("SpotLight")) o->transform()->SetEulerAngles({0, rightSide ? 180.0f : 0.0f, 0});
    Show(o);
}

void EnvironmentManager::PlacePair(ObjectPooler* pool, engine::Vec3 p, float across) {
    // Each side draws its own object, left first, so a pool with one object free fills only the
    // left side.
    for (float side : {-1.0f, 1.0f})
        if (engine::GameObject* o = Place(pool, {p.x + side * across, p.y, p.z})) Show(o);
}

ObjectPooler* EnvironmentManager::PickPool(const std::vector<ObjectPooler*>& pools) const {
    // A null pool makes Place count a skipped placement instead of failing.
    if (pools.empty()) return nullptr;
    return pools[static_cast<size_t>(engine::Random::Current().Range(0, static_cast<int>(pools.size())))];
}

void EnvironmentManager::GenerateTree(engine::Vec3 p) { PlacePair(treePooler, p, treeGenXPosition); }

void EnvironmentManager::GenerateRock(engine::Vec3 p) {
    PlacePair(rockPooler, p, rockGenXposition);
    rockGenCount = 0;
}

void EnvironmentManager::GenerateHouse(engine::Vec3 p) {
    // The left house stands 50 to 60 units beyond the road point and the right one 60 to 130, so
    // the two sides do not mirror each other.
    const int a = engine::Random::Current().Range(0, 10);
    PlaceRoadside(PickPool(housePooler), {p.x - houseGenXposition, p.y, p.z + static_cast<float>(a) + 50}, false);
    const int b = engine::Random::Current().Range(10, 80);
    PlaceRoadside(PickPool(housePooler), {p.x + houseGenXposition, p.y, p.z + static_cast<float>(b) + 50}, true);
    HouseGenCount = 0;
}

void EnvironmentManager::GenerateBarrel(engine::Vec3 p) {
    PlaceRoadside(PickPool(barrelsPooler), {p.x - houseGenXposition, p.y, p.z}, false);
    PlaceRoadside(PickPool(barrelsPooler), {p.x + houseGenXposition, p.y, p.z}, true);
    barrelGenCount = 0;
}

void EnvironmentManager::GenerateSpeedBooster(engine::Vec3 p) {
    const float lateral = speedBosterGenPoints[engine::Random::Current().Range(0, 4)];
    if (engine::GameObject* o = Place(boosterPooler, {p.x + lateral, p.y + 0.2f, p.z})) {
        o->SetActive(true);
        if (auto* d = o->GetComponent<DisableObject>()) d->PlayAnim(true);
    }
    // Reset even when no booster was free, so the next try comes four ticks later.
    speedBoostGenCount = 0;
}

void EnvironmentManager::GenerateJumper(engine::Vec3 p) {
    if (speedIncreaser) {
        speedIncreaser->transform()->SetPosition({p.x, p.y + 0.1f, p.z});
        speedIncreaser->SetActive(true);
    }
    speedJumpGenCount = 0;
    // Set even without a ramp in the scene, so the finish line keeps its tick.
    isJumperGenerated = true;
}

void EnvironmentManager::GenerateEndGameLine(engine::Vec3 p) {
    if (!endGameObject) return;
    endGameObject->SetActive(true);
    endGameObject->transform()->SetPosition({p.x, p.y + 0.1f, p.z});
    // Read back after the move, so the end point is the line's new position.
    if (GamePlayManager::instance) GamePlayManager::instance->finalEndPoint = endGameObject->transform()->position();
}

void EnvironmentManager::OnGameFinished() {
    if (speedIncreaser) speedIncreaser->SetActive(false);
}
