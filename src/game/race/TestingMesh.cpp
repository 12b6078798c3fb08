#include "game/race/TestingMesh.h"

#include <cmath>
#include <string>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/road/LevelGenerator.h"
#include "game/race/RaceText.h"

// The name must match the string given to InvokeRepeating below.
TestingMesh::TestingMesh() { DefineOperation("Test", [this] { Test(); }); }

void TestingMesh::Start() {
    // Logs 3 here and 4 on the next line, showing floor against rounding.
    engine::Log::Info(" Round : " + std::to_string(static_cast<int>(std::floor(3.5))));
    engine::Log::Info(" Round : " + std::to_string(static_cast<int>(std::nearbyint(3.5))));  // halves to even
}

void TestingMesh::Update() {
    if (engine::Input::Current().GetKeyDown("I")) InvokeRepeating("Test", 1.0f, 0.5f);
}

void TestingMesh::Test() {
    engine::LevelGenerator* gen = engine::LevelGenerator::instance;
    if (!gen || !car) return;
    // The 30 units are added along world z, whatever way the car is facing.
    gen->Project(car->position() + engine::Vec3{0, 0, 30}, splineResult);
    if (testOject) testOject->SetPosition(splineResult.position);
    engine::Log::Info("TestingMesh, point along the path is at percent : " + std::to_string(splineResult.percent) +
                      " Postion : " + race_text::Vector(splineResult.position));
}
