// Counts heap allocations while a runner drives on a growing road: once the road is built,
// frames allocate nothing. This program replaces the global allocator, so it runs on its own.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "engine/road/LevelGenerator.h"
#include "engine/road/LevelSegment.h"
#include "engine/road/Runner.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;

namespace {

// Follows the road with a lateral sway and counts the road-side triggers it passes.
class SwayRunner : public Runner, public ContactReceiver {
public:
    int triggers = 0;
    float t = 0;
    void OnTriggerEnter(Collider*) override { ++triggers; }

protected:
    void OnFollowStep() override {
        t += 0.02f;
        MotionSettings m = motion;
        m.offset.x = 1.5f * std::sin(t);  // always over the boosters
        ApplyMotion(result(), m);
    }
};

TEST(RoadAllocationsTest, FramesOnAGrowingRoadAllocateNothing) {
    Log::SetStderrEnabled(false);
    Engine engine;
    auto* g = GameObject::Create("Level")->AddComponent<LevelGenerator>();
    // Every segment carries a booster trigger and two solid side blockers.
    g->onSegmentCreated = [](LevelSegment& s) {
        auto* booster = GameObject::Create("Booster", s.transform())->AddComponent<BoxCollider>();
        booster->isTrigger = true;
        booster->size = {2, 1, 1};
        booster->transform()->SetLocalPosition({0, 0.5f, 25});
        for (float x : {-7.0f, 7.0f}) {
            auto* wall = GameObject::Create("SideBlocker", s.transform())->AddComponent<BoxCollider>();
            wall->size = {1, 2, 50.5f};
            wall->transform()->SetLocalPosition({x, 1, 25.25f});
        }
    };
    GameObject* car = GameObject::Create("Car");
    car->AddComponent<Rigidbody>();
    car->AddComponent<BoxCollider>()->size = {2, 1, 4};
    auto* runner = car->AddComponent<SwayRunner>();
    runner->followSpeed = 60;
    g->followed = car->transform();

    // Build the road and let the first segments come round once.
    for (int f = 0; f < 300; ++f) engine.Frame(1.0f / 60);
    ASSERT_GT(runner->triggers, 0);

    const long before = g_allocations.load();
    ASSERT_GT(before, 0) << "the counter sees the building";
    const int triggersBefore = runner->triggers;
    for (int f = 0; f < 1000; ++f) engine.Frame(1.0f / 60);
    const long during = g_allocations.load() - before;
    EXPECT_EQ(during, 0) << "allocations in 1000 frames";
    EXPECT_GT(runner->distance(), 1000) << "the car drove on";
    EXPECT_GT(runner->triggers - triggersBefore, 15) << "and passed boosters";
    EXPECT_GT(g->path().segment(0)->placement(), 1) << "segments were reused";
}

}  // namespace
