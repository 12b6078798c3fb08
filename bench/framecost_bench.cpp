// The garage in a 540 x 960 window against a bare window that only clears and swaps, in one run,
// alternating A B A B so a drifting machine affects both alike (see WindowCost.h for the figures).
// Needs a display (Xvfb will do); skipped without one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "BenchWindow.h"
#include "GarageFrame.h"
#include "WindowCost.h"
#include "engine/SceneDrawer.h"

namespace {

constexpr int kRounds = 2;

void BM_GarageAgainstBareWindow(benchmark::State& state) {
    if (!bench::HasDisplay(state)) return;
    engine::Log::SetStderrEnabled(false);
    bench::WindowCost bare, garage;
    double redrawn = 0;
    int frames = 0;
    engine::FrameStats last;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            if (!bench::MeasureBare(state, bare)) return;
            BenchWindow bw;
            if (!bw.Open(state)) return;
            {
                bench::GarageFrame scene(
                    false,
                    std::filesystem::temp_directory_path() / ("rl-framecost-bench-" + std::to_string(::getpid())),
                    {static_cast<float>(bw.window->width()), static_cast<float>(bw.window->height())});
                garage.Measure([&] {
                    bw.window->PollEvents();
                    scene.Frame();
                    engine::SceneDrawer::Draw(*bw.renderer, bw.window->drawableWidth(), bw.window->drawableHeight());
                    bw.Present();
                    last = bw.renderer->lastFrameStats();
                    redrawn += last.redrawn;
                    ++frames;
                });
            }
            bw.Close();
        }
    }
    bench::WindowCost::Report(state, "garage", garage, bare);
    state.counters["garage_redrawn_share"] = frames > 0 ? redrawn / frames : 0;  // of the screen, per frame
    state.counters["garage_draw_calls"] = last.drawCalls;
    state.counters["garage_triangles"] = static_cast<double>(last.triangles);
}

}  // namespace

BENCHMARK(BM_GarageAgainstBareWindow)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
