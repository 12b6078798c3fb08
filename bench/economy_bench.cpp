// The economy simulation's speed: one hour of play by the attentive player, from the first
// launch. The "speedup" counter is simulated time over real time (the goal is 500 or more).
// BM_EconomyHourEveryTick processes every cash tick on its own, without skipping idle waits.
#include <benchmark/benchmark.h>

#include "tools/economy/EconomyModel.h"

namespace {

constexpr int64_t kHourMs = 3600 * 1000;

void SimulateHour(benchmark::State& state, bool skipIdleTicks) {
    uint64_t seed = 1;
    for (auto _ : state) {
        tools::EconomyModel::Options options;
        options.seed = seed++;
        options.skipIdleTicks = skipIdleTicks;
        tools::EconomyModel model(options);
        model.RunUntil(kHourMs);
        benchmark::DoNotOptimize(model.Money());
    }
    state.counters["speedup"] = benchmark::Counter(3600.0, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_EconomyHour(benchmark::State& state) { SimulateHour(state, true); }
void BM_EconomyHourEveryTick(benchmark::State& state) { SimulateHour(state, false); }

BENCHMARK(BM_EconomyHour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EconomyHourEveryTick)->Unit(benchmark::kMillisecond);

}  // namespace
