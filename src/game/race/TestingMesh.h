#pragma once
// Development probe: with the key I it projects a point 30 units ahead of the car onto the road
// every half second, moves a marker there and logs the fraction along the road.
#include "engine/Behaviour.h"
#include "engine/road/PathSample.h"

namespace engine {
class Transform;
}

class TestingMesh : public engine::Behaviour {
public:
    engine::PathSample splineResult;
    engine::Transform* testOject = nullptr;
    engine::Transform* car = nullptr;

    TestingMesh();
    void Start() override;
    void Update() override;
    void Test();
};
