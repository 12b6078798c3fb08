// The garage in a 540 x 960 window against a bare window that only clears and swaps, in one run,
// alternating A B A B so a drifting machine affects both alike:
//   paced   - 60 frames a second for a few seconds each; processor seconds (all threads, the
//             software renderer's included) per second of running, and their ratio;
//   unpaced - frames as fast as they go (vsync off); the median frame time and the ratio, and the
//             processor time per frame (all threads), which a loaded machine sways less than the
//             wall clock.
// Needs a display (Xvfb will do); skipped without one.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "BenchWindow.h"
#include "GarageFrame.h"
#include "engine/SceneDrawer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kPacedSeconds = 4;  // per side and round
constexpr int kRounds = 2;
constexpr int kUnpacedFrames = 120;  // per side and round

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return s(u.ru_utime) + s(u.ru_stime);
}

// The bare program: an SDL2 window with a GL ES 3.0 context, cleared and swapped, nothing else.
class BareWindow {
public:
    bool Open() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window_ = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
        if (!window_) return false;
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) return false;
        SDL_GL_SetSwapInterval(0);
        return true;
    }
    void Frame() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        glViewport(0, 0, w, h);
        glClearColor(0.2f, 0.3f, 0.5f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window_);
    }
    ~BareWindow() {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

struct Side {
    double cpu = 0, wall = 0;
    double unpacedCpu = 0;  // processor seconds over the unpaced frames
    int unpacedFrames = 0;
    std::vector<double> frameMs;
};

// Paced as the game's own loop paces: each frame starts 1/60 s after the previous one began.
void Measure(const std::function<void()>& frame, Side& side) {
    for (int warm = 0; warm < 10; ++warm) frame();
    const double cpu0 = CpuSeconds();
    const auto t0 = Clock::now();
    auto next = t0;
    while (Clock::now() - t0 < std::chrono::duration<double>(kPacedSeconds)) {
        frame();
        next += std::chrono::microseconds(1000000 / 60);
        std::this_thread::sleep_until(next);
    }
    side.cpu += CpuSeconds() - cpu0;
    side.wall += std::chrono::duration<double>(Clock::now() - t0).count();
    const double unpaced0 = CpuSeconds();
    for (int i = 0; i < kUnpacedFrames; ++i) {
        const auto f0 = Clock::now();
        frame();
        side.frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - f0).count());
    }
    side.unpacedCpu += CpuSeconds() - unpaced0;
    side.unpacedFrames += kUnpacedFrames;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_GarageAgainstBareWindow(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display ($DISPLAY is unset)");
        return;
    }
    engine::Log::SetStderrEnabled(false);
    Side bare, garage;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            {
                BareWindow w;
                if (!w.Open()) {
                    state.SkipWithError("no window or GL ES 3.0 context");
                    return;
                }
                Measure([&] { w.Frame(); }, bare);
            }
            BenchWindow bw;
            if (!bw.Open(state)) return;
            {
                bench::GarageFrame scene(false, std::filesystem::temp_directory_path() /
                                                    ("rl-framecost-bench-" + std::to_string(::getpid())),
                                         {static_cast<float>(bw.window->width()), static_cast<float>(bw.window->height())});
                Measure(
                    [&] {
                        bw.window->PollEvents();
                        scene.Frame();
                        engine::SceneDrawer::Draw(*bw.renderer, bw.window->drawableWidth(), bw.window->drawableHeight());
                        bw.window->Present();
                    },
                    garage);
            }
            bw.renderer.reset();
        }
    }
    const double bareCpu = bare.cpu / bare.wall, garageCpu = garage.cpu / garage.wall;
    const double bareMs = Median(bare.frameMs), garageMs = Median(garage.frameMs);
    state.counters["bare_cpu_per_s"] = bareCpu;
    state.counters["garage_cpu_per_s"] = garageCpu;
    state.counters["cpu_ratio_60fps"] = bareCpu > 0 ? garageCpu / bareCpu : 0;
    state.counters["bare_frame_ms"] = bareMs;
    state.counters["garage_frame_ms"] = garageMs;
    state.counters["frame_ratio_unpaced"] = bareMs > 0 ? garageMs / bareMs : 0;
    const auto perFrameMs = [](const Side& s) {
        return s.unpacedFrames > 0 ? s.unpacedCpu * 1000 / s.unpacedFrames : 0;
    };
    const double bareCpuMs = perFrameMs(bare), garageCpuMs = perFrameMs(garage);
    state.counters["bare_cpu_ms_per_frame"] = bareCpuMs;
    state.counters["garage_cpu_ms_per_frame"] = garageCpuMs;
    state.counters["cpu_per_frame_ratio_unpaced"] = bareCpuMs > 0 ? garageCpuMs / bareCpuMs : 0;
}

}  // namespace

BENCHMARK(BM_GarageAgainstBareWindow)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
