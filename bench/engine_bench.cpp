// Engine core costs: a frame of many behaviours, an empty frame, scheduling and routines.
#include <benchmark/benchmark.h>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

using namespace engine;

namespace {

class Spinner : public Behaviour {
public:
    void Update() override { angle += 1.0f; }
    float angle = 0;
};

class Idle : public Behaviour {
public:
    Idle() {
        DefineOperation("Tick", [this] { ++ticks; });
    }
    int ticks = 0;
};

Routine OneStep() { co_await NextFrame{}; }

// One frame with 2,000 active objects, each with one per-frame behaviour. The behaviours' own
// work is one float add, so the time is the engine's overhead.
void BM_FrameWith2000Behaviours(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Engine engine;
    for (int i = 0; i < 2000; ++i) GameObject::Create("Obj")->AddComponent<Spinner>();
    engine.Frame(0.016f);
    for (auto _ : state) engine.Frame(0.016f);
    state.counters["objects"] = static_cast<double>(engine.objectCount());
}
BENCHMARK(BM_FrameWith2000Behaviours)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
    Engine engine;
    for (auto _ : state) engine.Frame(0.016f);
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EmptyFrame);

// Scheduling a delayed call (and letting it run, in batches, so the list stays small).
void BM_ScheduleDelayedCall(benchmark::State& state) {
    Engine engine;
    auto* idle = GameObject::Create("Idle")->AddComponent<Idle>();
    engine.Frame(0.016f);
    int n = 0;
    for (auto _ : state) {
        idle->Invoke("Tick", 0.0f);
        if (++n == 256) {
            state.PauseTiming();
            engine.Frame(0.016f);
            n = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_ScheduleDelayedCall);

// Starting a routine and resuming it once (the resume is one frame's routine pass, shared by
// a batch of routines; the frame's own fixed cost is paid once per batch).
void BM_StartAndResumeRoutine(benchmark::State& state) {
    Engine engine;
    auto* idle = GameObject::Create("Idle")->AddComponent<Idle>();
    engine.Frame(0.016f);
    const int batch = 256;
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) idle->StartCoroutine(OneStep());
        engine.Frame(0.016f);
    }
    state.SetItemsProcessed(state.iterations() * batch);
    state.counters["ns/routine"] = benchmark::Counter(static_cast<double>(state.iterations() * batch),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StartAndResumeRoutine);

}  // namespace
