// Tween costs: one frame's advance of 1,000 running position tweens (budget: 50 us).
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr int kTweens = 1000;

// World-position tweens that never end during the run, on root objects or on children of a few
// parents (then every step converts the world position into the parent's space).
void StartTweens(Ease ease, bool parented) {
    GameObject* parents[4];
    for (auto& p : parents) {
        p = GameObject::Create("Group");
        p->transform()->SetLocalPosition({1, 2, 3});
    }
    for (int i = 0; i < kTweens; ++i) {
        GameObject* go = GameObject::Create("Obj", parented ? parents[i % 4]->transform() : nullptr);
        Tweens::Move(go->transform(), {static_cast<float>(i), 10, 100}, 1e6f).SetEase(ease);
    }
}

// The tween pass alone, as the engine runs it after Update. Args: ease, parented.
void BM_Advance1000PositionTweens(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Engine engine;
    StartTweens(static_cast<Ease>(state.range(0)), state.range(1) != 0);
    TweenManager& tweens = TweenManager::Current();
    engine.Frame(1.0f / 60);
    for (auto _ : state) tweens.Advance(1.0f / 60, 1.0f / 60);
    state.counters["tweens"] = static_cast<double>(tweens.activeCount());
}
BENCHMARK(BM_Advance1000PositionTweens)
    ->ArgNames({"ease", "parented"})
    ->Args({static_cast<int>(Ease::Linear), 0})
    ->Args({static_cast<int>(Ease::OutBounce), 0})
    ->Args({static_cast<int>(Ease::Linear), 1})
    ->Unit(benchmark::kMicrosecond);

// A whole engine frame around the same tweens (root objects), for comparison.
void BM_FrameWith1000PositionTweens(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Engine engine;
    StartTweens(Ease::Linear, false);
    engine.Frame(1.0f / 60);
    for (auto _ : state) engine.Frame(1.0f / 60);
}
BENCHMARK(BM_FrameWith1000PositionTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
