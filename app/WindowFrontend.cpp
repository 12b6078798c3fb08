// A window with GL ES 3.0: SDL events become the engine's input, minimising or losing focus
// pauses the game as a phone app is paused, and each frame the scene and the UI are drawn.
#include <filesystem>
#include <memory>

#include "app/Frontend.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneDrawer.h"
#include "engine/audio/Audio.h"
#include "engine/automation/ObjectLocator.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/GlesRenderer.h"

using namespace engine;

namespace {

class WindowFrontend : public Frontend {
public:
    WindowFrontend(std::unique_ptr<Window> w, std::unique_ptr<GlesRenderer> r) : window_(std::move(w)), renderer_(std::move(r)) {
        Screen::SetSize({static_cast<float>(window_->width()), static_cast<float>(window_->height())});
    }

    void Attach(Engine&) override {}

    bool PumpEvents(Engine& engine) override {
#ifdef __EMSCRIPTEN__
        // A page tells of no resize the way a window does: its size and pixel ratio are checked
        // every frame (turning a phone, zooming, docking the tab's window to a new screen).
        if (window_->FitToPage())
            Screen::SetSize({static_cast<float>(window_->width()), static_cast<float>(window_->height())});
#endif
        for (const WindowEvent& e : window_->PollEvents()) {
            switch (e.type) {
                case WindowEvent::Type::Quit: return false;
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

    void Draw(Engine&) override {
        if (window_->minimized()) return;
        SceneDrawer::Draw(*renderer_, window_->drawableWidth(), window_->drawableHeight());
        window_->Present();
    }

    std::optional<Vec2> Locate(GameObject* go) override { return LocateOnScreen(go); }

    // The current state is drawn once more, read back before it is shown, and written at once, so
    // the file exists (or the failure is known) before the next step runs.
    ScreenshotResult Screenshot(const std::string& path) override {
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) return {ScreenshotResult::Status::Failed, "it is a directory"};
        SceneDrawer::Draw(*renderer_, window_->drawableWidth(), window_->drawableHeight());
        const bool written = renderer_->SaveScreenshot(path);
        window_->Present();
        if (!written) return {ScreenshotResult::Status::Failed, {}};  // the log says why
        return {ScreenshotResult::Status::Written, {}};
    }

private:
    void SetPaused(Engine& engine, bool paused) {
        if (engine.paused() == paused) return;
        engine.SetPaused(paused);
        if (Audio* audio = engine.audio()) paused ? audio->PauseAll() : audio->ResumeAll();
    }

    std::unique_ptr<Window> window_;
    std::unique_ptr<GlesRenderer> renderer_;
    int primary_ = -1;
};

}  // namespace

std::unique_ptr<Frontend> MakeWindowFrontend(std::string& error) {
    Window::Options options;
#ifdef __EMSCRIPTEN__
    // A browser may draw WebGL in software, where multisampling halves the garage's frame rate
    // (13 against 26 fps in headless Chromium); a phone's canvas has its screen's pixels, which
    // keep the edges fine without it.
    options.multisamples = 0;
#else
    options.multisamples = 4;  // smooth car edges where the GL configuration offers it
#endif
    auto window = Window::Create(options);
    if (!window) {
        error = "cannot open a window (no display, or no OpenGL ES 3.0); run with --headless";
        return nullptr;
    }
    auto renderer = GlesRenderer::Create();
    if (!renderer) {
        error = "cannot start OpenGL ES 3.0 drawing; run with --headless";
        return nullptr;
    }
    return std::make_unique<WindowFrontend>(std::move(window), std::move(renderer));
}
