// A window with GL ES 3.0: SDL events become the engine's input, minimising or losing focus
// pauses the game as a phone app is paused, and each frame the scene and the UI are drawn.
//
// The window opens on a worker thread while the game starts on this one: connecting to the
// display is quick and done first, so a missing display is reported before anything runs; loading
// the GL driver, making the context and compiling the shaders take most of a start and overlap
// the boot scene and the loading of the first real scene. The context then moves to this thread.
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>

#include "app/Frontend.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneDrawer.h"
#include "engine/audio/Audio.h"
#include "engine/automation/ObjectLocator.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/FramePresenter.h"
#include "engine/render/GlesRenderer.h"

using namespace engine;

namespace {

#ifdef __EMSCRIPTEN__
// A page has one thread: its canvas opens there, when the loop first asks for it.
constexpr std::launch kOpening = std::launch::deferred;
#else
constexpr std::launch kOpening = std::launch::async;
#endif

// What the worker hands over: a window and its renderer, or why there are none.
struct Opened {
    std::unique_ptr<Window> window;
    std::unique_ptr<GlesRenderer> renderer;
    std::string error;
};

Window::Options GameWindowOptions() { return Window::Options{}; }

GlesRenderer::Options GameRendererOptions() {
    GlesRenderer::Options options;  // smooth car edges
#ifdef __EMSCRIPTEN__
    // A browser may draw WebGL in software, where multisampling halves the garage's frame rate
    // (13 against 26 fps in headless Chromium); a phone's canvas has its screen's pixels, which
    // keep the edges fine without it.
    options.samples = 0;
#endif
    return options;
}

Opened Open() {
    Opened o;
    o.window = Window::Create(GameWindowOptions());
    if (!o.window) {
        o.error = "cannot open a window (no display, or no OpenGL ES 3.0); run with --headless";
        return o;
    }
    o.renderer = GlesRenderer::Create(GameRendererOptions());
    if (!o.renderer) {
        o.window.reset();
        o.error = "cannot start OpenGL ES 3.0 drawing; run with --headless";
        return o;
    }
    o.window->ReleaseContext();
    return o;
}

class WindowFrontend : public Frontend {
public:
    WindowFrontend()
        : opening_(std::async(kOpening, [] {
              Opened o = Open();
              if (kOpening == std::launch::async) Window::LeaveThread();
              return o;
          })) {
        // The window's size until it is there, so the first layout already fits it.
        const Window::Options options = GameWindowOptions();
        Screen::SetSize({static_cast<float>(options.width), static_cast<float>(options.height)});
    }

    // A run that ends before the window is there still takes it over, so it is closed here.
    ~WindowFrontend() override {
        if (opening_.valid()) Poll(true);
    }

    void Attach(Engine&) override {}

    FrontendState Poll(bool wait) override {
        if (window_) return FrontendState::Ready;
        if (!opening_.valid()) return FrontendState::Failed;
        if (!wait && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout)
            return FrontendState::Opening;
        Opened o = opening_.get();
        if (!o.window) {
            error_ = o.error;
            return FrontendState::Failed;
        }
        if (!o.window->MakeCurrent()) {
            error_ = "cannot use the OpenGL ES 3.0 context of the window; run with --headless";
            return FrontendState::Failed;  // the renderer goes before its window
        }
        window_ = std::move(o.window);
        renderer_ = std::move(o.renderer);
        presenter_ = std::make_unique<FramePresenter>(*window_, *renderer_);
        Screen::SetSize({static_cast<float>(window_->width()), static_cast<float>(window_->height())});
        return FrontendState::Ready;
    }

    std::string error() const override { return error_; }

    bool PumpEvents(Engine& engine) override {
        if (!window_) return true;  // nothing to hear from yet
#ifdef __EMSCRIPTEN__
        // A page tells of no resize the way a window does: its size and pixel ratio are checked
        // every frame (turning a phone, zooming, docking the tab's window to a new screen).
        if (window_->FitToPage())
            Screen::SetSize({static_cast<float>(window_->width()), static_cast<float>(window_->height())});
#endif
        for (const WindowEvent& e : window_->PollEvents()) {
            switch (e.type) {
                case WindowEvent::Type::Quit:
#ifdef __EMSCRIPTEN__
                    // A page's game is not closed: SDL says it is ending when the page is being
                    // left, which may yet not happen. Leaving stores the data directory anyway.
                    break;
#else
                    return false;
#endif
                case WindowEvent::Type::PointerDown:
                    if (primary_ >= 0) break;  // one pointer: the first finger or the mouse
                    primary_ = e.pointerId;
                    engine.input().InjectPointer(PointerPhase::Down, e.position);
                    break;
                case WindowEvent::Type::PointerMove:
                    if (primary_ < 0 || e.pointerId == primary_) engine.input().InjectPointer(PointerPhase::Move, e.position);
                    break;
                case WindowEvent::Type::PointerUp:
                    if (e.pointerId != primary_) break;
                    primary_ = -1;
                    engine.input().InjectPointer(PointerPhase::Up, e.position);
                    break;
                case WindowEvent::Type::KeyDown:
                    if (!e.repeat) engine.input().InjectKey(e.key, true);
                    break;
                case WindowEvent::Type::KeyUp: engine.input().InjectKey(e.key, false); break;
                case WindowEvent::Type::TextInput: engine.input().InjectText(e.text); break;
                case WindowEvent::Type::Minimized:
                case WindowEvent::Type::FocusLost: SetPaused(engine, true); break;
                case WindowEvent::Type::Restored:
                case WindowEvent::Type::FocusGained: SetPaused(engine, false); break;
                case WindowEvent::Type::Resized:
                    Screen::SetSize({static_cast<float>(e.width), static_cast<float>(e.height)});
                    break;
            }
        }
        return true;
    }

    bool Draw(Engine&) override {
        if (!window_ || window_->minimized()) return false;
        SceneDrawer::Draw(*renderer_, window_->drawableWidth(), window_->drawableHeight());
        presenter_->Present();
        return true;
    }

    std::optional<Vec2> Locate(GameObject* go) override { return LocateOnScreen(go); }

    // The current state is drawn once more, read back before it is shown, and written at once, so
    // the file exists (or the failure is known) before the next step runs.
    ScreenshotResult Screenshot(const std::string& path) override {
        if (Poll(true) != FrontendState::Ready) return {ScreenshotResult::Status::Failed, error_};
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) return {ScreenshotResult::Status::Failed, "it is a directory"};
        SceneDrawer::Draw(*renderer_, window_->drawableWidth(), window_->drawableHeight());
        const bool written = renderer_->SaveScreenshot(path);
        presenter_->Present();
        if (!written) return {ScreenshotResult::Status::Failed, {}};  // the log says why
        return {ScreenshotResult::Status::Written, {}};
    }

private:
    void SetPaused(Engine& engine, bool paused) {
        if (engine.paused() == paused) return;
        engine.SetPaused(paused);
        if (Audio* audio = engine.audio()) paused ? audio->PauseAll() : audio->ResumeAll();
    }

    std::future<Opened> opening_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<GlesRenderer> renderer_;  // goes before its window
    std::unique_ptr<FramePresenter> presenter_;  // before both
    std::string error_;
    int primary_ = -1;
};

}  // namespace

std::unique_ptr<Frontend> MakeWindowFrontend(std::string& error) {
    if (!Window::OpenDisplay()) {
        error = "cannot open a window (no display, or no OpenGL ES 3.0); run with --headless";
        return nullptr;
    }
    auto frontend = std::make_unique<WindowFrontend>();
#ifdef __EMSCRIPTEN__
    // A page's canvas opens here, before the game starts, as it has nothing to overlap with.
    if (frontend->Poll(true) != FrontendState::Ready) {
        error = frontend->error();
        return nullptr;
    }
#endif
    return frontend;
}
