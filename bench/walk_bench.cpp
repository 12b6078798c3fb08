// What inactive objects cost a frame: 300 active objects with a behaviour that has an Update,
// and Arg(0) hidden objects with three such behaviours each (a closed shop's entries). The
// frame should not grow with the hidden ones: compare the times of the three sizes.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

using namespace engine;

namespace {

class Spinner : public Behaviour {
public:
    void Update() override { angle += 1; }
    void LateUpdate() override { angle *= 0.5f; }
    float angle = 0;
};


void BM_FrameWithHiddenObjects(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Engine engine;
    for (int i = 0; i < 300; ++i) GameObject::Create("active")->AddComponent<Spinner>();
    GameObject* shop = GameObject::Create("Shop");
    for (int64_t i = 0; i < state.range(0); ++i) {
        GameObject* entry = GameObject::Create("Entry", shop->transform());
        for (int k = 0; k < 3; ++k) entry->AddComponent<Spinner>();
    }
    engine.Frame(0.016f);
    shop->SetActive(false);
    engine.Frame(0.016f);
    for (auto _ : state) engine.Frame(0.016f);
    state.counters["walked"] = static_cast<double>(engine.walkedBehaviours());
}

}  // namespace

BENCHMARK(BM_FrameWithHiddenObjects)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
