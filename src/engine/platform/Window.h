#pragma once
// The desktop/phone window: SDL2 with an OpenGL ES 3.0 context, portrait 540 x 960 by default,
// resizable and high-DPI aware (the drawable may have more pixels than the window). Headless runs
// never make one. In a browser it is the page's canvas (WebGL 2), sized to the page by FitToPage.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/PageFit.h"
#include "engine/platform/SdlEventTranslator.h"
#include "engine/platform/WindowEvent.h"

struct SDL_Window;

namespace engine {

class Window {
public:
    struct Options {
        std::string title = "Redline Lot";
        int width = 540, height = 960;
        bool resizable = true;
        bool highDpi = true;
        bool vsync = true;
    };

    // The GL attributes SDL is given for the window (GL ES 3.0, a depth buffer, one sample per
    // pixel), also for a window opened with SDL alone the same way (the benchmarks' bare window).
    static void SetGlAttributes();
    // Connects to the display (once); false (and a log line) when there is none. Create does it
    // too; calling it first finds a missing display quickly, before the slow part of opening.
    static bool OpenDisplay();
    // Nothing (and a log line) when there is no display or no GL ES 3.0 context can be made. The
    // context is current on the calling thread.
    static std::unique_ptr<Window> Create(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Events that arrived since the last call, translated. The list lives until the next call.
    const std::vector<WindowEvent>& PollEvents();
    // Shows the drawn frame; the back buffer's pixels are undefined after.
    void Present();
    // Pixels of the drawable, top row first.
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };
    // Whether ShowParts can show parts without swapping (X11 with GLX_MESA_copy_sub_buffer).
    bool CanShowParts() const;
    // Shows only these parts of the back buffer, which keeps all its pixels: so a frame may draw
    // only what changed since the last one. The whole window is shown the first time, after the
    // window was exposed, restored or resized, and every 60th time (a second at 60 frames a
    // second). Where parts cannot be shown it presents the whole frame (Present).
    void ShowParts(const std::vector<Area>& parts);

    int width() const;  // window pixels (pointer positions use these)
    int height() const;
    int drawableWidth() const;  // GL pixels (the renderer draws these)
    int drawableHeight() const;
    // Drawable pixels per window pixel.
    float pixelRatio() const;
    bool minimized() const { return translator_.minimized(); }

    // A window opened on one thread and used on another: the opening thread lets the context go,
    // the using thread takes it (and the vsync setting, which belongs to the current context).
    void ReleaseContext();
    bool MakeCurrent();
    // The calling thread (a worker that opened a window) is done with SDL: SDL's state for the
    // thread goes now, as SDL's own threads do at their end.
    static void LeaveThread();

    // False when the driver refuses the setting.
    bool SetVsync(bool on);
    void SetTitle(std::string_view title);
    // Text entry: on a phone this shows the keyboard.
    void StartTextInput();
    void StopTextInput();

#ifdef __EMSCRIPTEN__
    // Browser: sizes the canvas to the page (PageFit) when the page's size or pixel ratio changed
    // since the last call; true when it did.
    bool FitToPage();
#endif

private:
    Window(SDL_Window* window, void* context);

    struct PartShower;

    SDL_Window* window_;
    void* context_;
    std::unique_ptr<PartShower> parts_;  // null: parts cannot be shown
    bool showWhole_ = true;
    int shownParts_ = 0;
    bool vsync_ = false;
    SdlEventTranslator translator_;
    std::vector<WindowEvent> events_;
#ifdef __EMSCRIPTEN__
    PageFit fit_;
#endif
};

}  // namespace engine
