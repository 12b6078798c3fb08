// Cost of synthesising every game sound, paid once at boot.
#include <benchmark/benchmark.h>

#include "content/sounds/GameSounds.h"

namespace {

void BM_MakeAllGameSounds(benchmark::State& state) {
    for (auto _ : state) {
        // The clips are destroyed at the end of each pass, so the time includes releasing them.
        auto clips = content::GameSounds::MakeAll();
        benchmark::DoNotOptimize(clips);
    }
}
BENCHMARK(BM_MakeAllGameSounds)->Unit(benchmark::kMillisecond);

void BM_MakeOneSound(benchmark::State& state) {
    const auto recipes = content::GameSounds::Recipes();
    const auto& recipe = recipes[static_cast<size_t>(state.range(0))];
    state.SetLabel(std::string(recipe.name));
    for (auto _ : state) benchmark::DoNotOptimize(content::GameSounds::Build(recipe));
}
// DenseRange includes both ends, hence the - 1: 10 recipes would give arguments 0 to 9, each a
// valid index and timed on its own.
BENCHMARK(BM_MakeOneSound)->DenseRange(0, static_cast<int>(content::GameSounds::Recipes().size()) - 1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
