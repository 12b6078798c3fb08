// One frame of the garage, headless: the real "MainMenu" scene with 12 opened cars on the board
// during a double-cash period (every car pays twice per tick, a rising text per tick, a save per
// tick), the show car turning. Nothing is drawn.
//
// The save store has no switch to skip writing, so the frame is measured three ways:
//   NoSaveStore  - the data manager without its saver: each save is skipped (and logged, to no sink),
//                  so this is the game's own work with file writes excluded;
//   SavesToTmpfs - real saves into a memory-backed directory (/dev/shm);
//   SavesToDisk  - real saves into a directory of the temporary file system.
//
// The Wheel variants have the wheel of fortune's panel open over the garage and spinning all the
// time: each spin starts as the last one ends, so its won icons fly to the counters while the next
// spin turns.
//
// ShopOpen has the car shop's panel open over the garage (its 40 entries in the scrolling list).
//
// BM_GarageDrawLists is the frame and then the game's own drawing work (the scene's and the UI's
// draw lists, batched) into a renderer that draws nothing: what a frame costs the main thread
// before the driver sees it.
//
// With a display, BM_GarageWindowFrame draws the same garage in a 540 x 960 window (vsync off, the
// software renderer on this machine) after each frame: the whole frame's time, as the player sees
// it, with saves into tmpfs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

#include "BenchWindow.h"
#include "GarageFrame.h"
#include "engine/SceneDrawer.h"
#include "engine/platform/Window.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/NullRenderer.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using bench::GarageFrame;

using bench::GaragePanel;

void Run(benchmark::State& state, bool withSaver, const fs::path& dir, GaragePanel panel = GaragePanel::None) {
    GarageFrame garage(withSaver, dir, {540, 960}, panel);
    const int64_t before = DataManager::playerData.money;
    for (auto _ : state) garage.Frame();
    state.counters["cars"] = garage.cars();
    state.counters["coins/frame"] =
        benchmark::Counter(static_cast<double>(DataManager::playerData.money - before) / static_cast<double>(state.iterations()));
}

fs::path Dir(const fs::path& base, const char* name) {
    return base / ("rl-garage-bench-" + std::string(name) + "-" + std::to_string(::getpid()));
}

void BM_GarageFrame_NoSaveStore(benchmark::State& state) { Run(state, false, Dir(fs::temp_directory_path(), "nosave")); }
void BM_GarageFrame_SavesToTmpfs(benchmark::State& state) { Run(state, true, Dir("/dev/shm", "tmpfs")); }
void BM_GarageFrame_SavesToDisk(benchmark::State& state) { Run(state, true, Dir(fs::temp_directory_path(), "disk")); }

void BM_GarageFrame_WheelTurning(benchmark::State& state) {
    Run(state, false, Dir(fs::temp_directory_path(), "wheel"), GaragePanel::Wheel);
}

void BM_GarageFrame_ShopOpen(benchmark::State& state) {
    Run(state, false, Dir(fs::temp_directory_path(), "shop"), GaragePanel::Shop);
}

void BM_GarageDrawLists(benchmark::State& state) {
    GarageFrame garage(false, Dir(fs::temp_directory_path(), "lists"));
    NullRenderer renderer;
    for (auto _ : state) {
        garage.Frame();
        SceneDrawer::Draw(renderer, 540, 960);
    }
    const FrameStats& s = renderer.lastFrameStats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["glyphs"] = s.glyphs;
}

void WindowFrame(benchmark::State& state, GaragePanel panel) {
    BenchWindow bw;
    if (!bw.Open(state)) return;
    auto& window = bw.window;
    auto& renderer = bw.renderer;
    {
        GarageFrame garage(true,
                           Dir("/dev/shm", "window"),
                           {static_cast<float>(window->width()), static_cast<float>(window->height())},
                           panel);
        auto frame = [&] {
            window->PollEvents();
            garage.Frame();
            SceneDrawer::Draw(*renderer, window->drawableWidth(), window->drawableHeight());
            bw.Present();
        };
        for (int warm = 0; warm < 10; ++warm) frame();
        std::vector<double> ms;
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            frame();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        std::sort(ms.begin(), ms.end());
        if (!ms.empty()) {
            state.counters["median_ms"] = ms[ms.size() / 2];
            state.counters["p95_ms"] = ms[ms.size() * 95 / 100];
            state.counters["fps_median"] = 1000.0 / ms[ms.size() / 2];
        }
        const FrameStats& s = renderer->lastFrameStats();
        state.counters["draw_calls"] = s.drawCalls;
        state.counters["triangles"] = static_cast<double>(s.triangles);
        state.counters["cars"] = garage.cars();
    }
    bw.Close();
}

void BM_GarageWindowFrame(benchmark::State& state) { WindowFrame(state, GaragePanel::None); }
void BM_GarageWindowFrame_WheelTurning(benchmark::State& state) { WindowFrame(state, GaragePanel::Wheel); }
void BM_GarageWindowFrame_ShopOpen(benchmark::State& state) { WindowFrame(state, GaragePanel::Shop); }

}  // namespace

BENCHMARK(BM_GarageWindowFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);
BENCHMARK(BM_GarageWindowFrame_WheelTurning)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);
BENCHMARK(BM_GarageWindowFrame_ShopOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);
BENCHMARK(BM_GarageDrawLists)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_GarageFrame_WheelTurning)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_GarageFrame_ShopOpen)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_GarageFrame_NoSaveStore)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_GarageFrame_SavesToTmpfs)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_GarageFrame_SavesToDisk)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
