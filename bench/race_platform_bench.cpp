// Race platform costs (budgets: one contact pass with 16 moving bodies among 200 static or
// trigger colliders at most 20 us; one step of 16 runners plus one projection of a point onto a
// path of 40 segments at most 10 us together).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/road/LevelGenerator.h"
#include "engine/road/Runner.h"

using namespace engine;

namespace {

class CountingReceiver : public Behaviour, public ContactReceiver {
public:
    long events = 0;
    void OnCollisionEnter(const Collision&) override { ++events; }
    void OnCollisionExit(const Collision&) override { ++events; }
    void OnTriggerEnter(Collider*) override { ++events; }
    void OnTriggerExit(Collider*) override { ++events; }
};

BoxCollider* StaticBox(const char* name, Vec3 at, Vec3 size, bool trigger) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* c = go->AddComponent<BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    return c;
}

// A stretch of dressed road 600 units long: boosters and a finish line (triggers), side blockers,
// trees, rocks and houses; 16 cars drive through it in a loose pack, turned a little, and the pass
// finds their contacts with the props and with each other.
void BM_ContactPass16Bodies200Colliders(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Engine engine;
    int colliders = 0;
    for (int i = 0; i < 40; ++i) {
        const float z = 15.0f * i;
        StaticBox("SpeedMultiplier", {-4.5f + 3 * (i % 4), 0.2f, z}, {2, 0.4f, 3}, true);
        StaticBox("SideBlocker", {-7, 1, z}, {1, 2, 15}, false);
        StaticBox("SideBlocker", {7, 1, z}, {1, 2, 15}, false);
        StaticBox("Tree", {-14, 3, z}, {2, 6, 2}, false);
        StaticBox("Tree", {14, 3, z}, {2, 6, 2}, false);
        colliders += 5;
    }
    StaticBox("LevelFinished", {0, 1, 590}, {14, 4, 1}, true);
    ++colliders;
    std::vector<Rigidbody*> cars;
    for (int i = 0; i < 16; ++i) {
        GameObject* go = GameObject::Create("AiCar");
        go->transform()->SetPosition({-5.0f + (i % 6) * 2, 0.5f, 4.0f * i});
        go->transform()->SetRotation(Quat::Euler(0, static_cast<float>(i % 5) - 2, 0));
        cars.push_back(go->AddComponent<Rigidbody>());
        go->AddComponent<BoxCollider>()->size = {2, 1, 4};
        go->AddComponent<CountingReceiver>();
    }
    PhysicsWorld& world = engine.physics();
    engine.Frame(0.02f);
    long steps = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < cars.size(); ++i) {
            Vec3 p = cars[i]->position();
            p.z += 1.2f + 0.01f * static_cast<float>(i);
            if (p.z > 600) p.z -= 600;
            cars[i]->MovePosition(p);
        }
        world.Step();
        ++steps;
    }
    long events = 0;
    for (Rigidbody* rb : cars) events += rb->gameObject()->GetComponent<CountingReceiver>()->events;
    state.counters["colliders"] = colliders;
    state.counters["bodies"] = static_cast<double>(cars.size());
    state.counters["events/step"] = static_cast<double>(events) / static_cast<double>(steps);
}
BENCHMARK(BM_ContactPass16Bodies200Colliders)->Unit(benchmark::kMicrosecond);

// 16 runners step once along a road of 40 segments, then one point is projected onto it.
void BM_Step16RunnersAndProjectOnePoint(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Engine engine;
    auto* g = GameObject::Create("Level")->AddComponent<LevelGenerator>();
    g->buildAhead = 40 * g->segmentLength;
    g->Build();
    std::vector<Runner*> runners;
    for (int i = 0; i < 16; ++i) {
        auto* r = GameObject::Create("Runner")->AddComponent<Runner>();
        r->followSpeed = 50 + i;
        r->startPosition = 0.001 * i;
        r->motion.offset = {-3.0f + 0.4f * i, 0};
        r->StartFollow();
        runners.push_back(r);
    }
    PathSample sample;
    float z = 0;
    for (auto _ : state) {
        for (Runner* r : runners) r->Step(0.02f);
        z += 1.1f;
        if (z > 2000) {
            z = 0;
            state.PauseTiming();
            for (Runner* r : runners) r->StartFollow();
            state.ResumeTiming();
        }
        g->Project({2.5f, 0.5f, z}, sample);
        benchmark::DoNotOptimize(sample.percent);
    }
    state.counters["segments"] = g->path().segmentCount();
}
BENCHMARK(BM_Step16RunnersAndProjectOnePoint)->Unit(benchmark::kMicrosecond);

}  // namespace
