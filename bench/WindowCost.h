#pragma once
// A scene in a 540 x 960 window against a bare window that only clears and swaps, in one run:
//   paced   - 60 frames a second for a few seconds each; processor seconds (all threads, the
//             software renderer's included) per second of running, and their ratio;
//   unpaced - frames as fast as they go (vsync off); the median frame time and the ratio, and the
//             processor time per frame (all threads), which a loaded machine sways less than the
//             wall clock, and of it the calling thread's (the game and the driver's hand-over;
//             the rest is the software renderer's own threads).
// Run the two sides in turn (A B A B) so a drifting machine affects both alike.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Window.h"

namespace bench {

// False (and the benchmark skipped) when there is no display to open a window on.
inline bool HasDisplay(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return true;
    state.SkipWithError("no display ($DISPLAY is unset)");
    return false;
}

// Of all threads (`who` RUSAGE_SELF) or the calling one (RUSAGE_THREAD).
inline double CpuSeconds(int who = RUSAGE_SELF) {
    rusage u{};
    getrusage(who, &u);
    const auto s = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return s(u.ru_utime) + s(u.ru_stime);
}

// The bare program: an SDL2 window with a GL ES 3.0 context as the game opens it (a depth
// buffer, one sample), cleared and swapped, nothing else.
class BareWindow {
public:
    bool Open() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
        engine::Window::SetGlAttributes();
        window_ = SDL_CreateWindow(
            "bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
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

struct WindowCost {
    static constexpr double kPacedSeconds = 4;  // per side and round
    static constexpr int kUnpacedFrames = 120;  // per side and round

    double cpu = 0, wall = 0;
    double unpacedCpu = 0;      // processor seconds over the unpaced frames
    double unpacedMainCpu = 0;  // of them, the calling thread's
    int unpacedFrames = 0;
    std::vector<double> frameMs;

    // Paced as the game's own loop paces: each frame starts 1/60 s after the previous one began.
    void Measure(const std::function<void()>& frame) {
        using Clock = std::chrono::steady_clock;
        for (int warm = 0; warm < 10; ++warm) frame();
        const double cpu0 = CpuSeconds();
        const auto t0 = Clock::now();
        auto next = t0;
        while (Clock::now() - t0 < std::chrono::duration<double>(kPacedSeconds)) {
            frame();
            next += std::chrono::microseconds(1000000 / 60);
            std::this_thread::sleep_until(next);
        }
        cpu += CpuSeconds() - cpu0;
        wall += std::chrono::duration<double>(Clock::now() - t0).count();
        const double unpaced0 = CpuSeconds(), main0 = CpuSeconds(RUSAGE_THREAD);
        for (int i = 0; i < kUnpacedFrames; ++i) {
            const auto f0 = Clock::now();
            frame();
            frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - f0).count());
        }
        unpacedCpu += CpuSeconds() - unpaced0;
        unpacedMainCpu += CpuSeconds(RUSAGE_THREAD) - main0;
        unpacedFrames += kUnpacedFrames;
    }

    double cpuPerSecond() const { return wall > 0 ? cpu / wall : 0; }
    double medianFrameMs() const {
        std::vector<double> v = frameMs;
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    }
    double cpuMsPerFrame() const { return unpacedFrames > 0 ? unpacedCpu * 1000 / unpacedFrames : 0; }
    double mainCpuMsPerFrame() const { return unpacedFrames > 0 ? unpacedMainCpu * 1000 / unpacedFrames : 0; }

    // The counters of `scene` (named `name`) against `bare`.
    static void Report(benchmark::State& state,
                       const std::string& name,
                       const WindowCost& scene,
                       const WindowCost& bare) {
        const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
        state.counters["bare_cpu_per_s"] = bare.cpuPerSecond();
        state.counters[name + "_cpu_per_s"] = scene.cpuPerSecond();
        state.counters["cpu_ratio_60fps"] = ratio(scene.cpuPerSecond(), bare.cpuPerSecond());
        state.counters["bare_frame_ms"] = bare.medianFrameMs();
        state.counters[name + "_frame_ms"] = scene.medianFrameMs();
        state.counters["frame_ratio_unpaced"] = ratio(scene.medianFrameMs(), bare.medianFrameMs());
        state.counters["bare_cpu_ms_per_frame"] = bare.cpuMsPerFrame();
        state.counters[name + "_cpu_ms_per_frame"] = scene.cpuMsPerFrame();
        state.counters["cpu_per_frame_ratio_unpaced"] = ratio(scene.cpuMsPerFrame(), bare.cpuMsPerFrame());
        state.counters["bare_main_cpu_ms_per_frame"] = bare.mainCpuMsPerFrame();
        state.counters[name + "_main_cpu_ms_per_frame"] = scene.mainCpuMsPerFrame();
    }
};

// One turn of the bare window; false (the benchmark skipped) when it cannot open.
inline bool MeasureBare(benchmark::State& state, WindowCost& bare) {
    BareWindow w;
    if (!w.Open()) {
        state.SkipWithError("no window or GL ES 3.0 context");
        return false;
    }
    bare.Measure([&] { w.Frame(); });
    return true;
}

}  // namespace bench
