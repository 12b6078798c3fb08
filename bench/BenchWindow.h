#pragma once
// A 540 x 960 window with a GL ES 3.0 renderer for the windowed benchmarks, vsync off so frames
// are timed, not paced. Skips the benchmark (and returns false) when there is no display.
#include <benchmark/benchmark.h>

#include <memory>

#include "WindowCost.h"
#include "engine/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/FramePresenter.h"
#include "engine/render/GlesRenderer.h"

struct BenchWindow {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GlesRenderer> renderer;
    std::unique_ptr<engine::FramePresenter> presenter;

    // `inParts`: frames are shown as the game shows them (only what changed, where the window can);
    // off: every frame is drawn whole and swapped in.
    bool Open(benchmark::State& state, bool inParts = true) {
        if (!bench::HasDisplay(state)) return false;
        engine::Log::SetStderrEnabled(false);
        engine::Window::Options o;
        o.vsync = false;
        window = engine::Window::Create(o);
        renderer = window ? engine::GlesRenderer::Create() : nullptr;
        if (!renderer) {
            state.SkipWithError("no window or GL ES 3.0 context");
            return false;
        }
        if (inParts) presenter = std::make_unique<engine::FramePresenter>(*window, *renderer);
        return true;
    }
    void Present() { presenter ? presenter->Present() : window->Present(); }
    // The renderer goes before its window.
    void Close() {
        presenter.reset();
        renderer.reset();
    }
};
