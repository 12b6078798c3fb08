#include "engine/platform/Window.h"

#include <SDL.h>

#include <string>
#include <string_view>

#include "engine/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

// The page's inner size in CSS pixels and its device pixels per CSS pixel.
// clang-format off
EM_JS(void, rl_page_metrics, (double* out), {
    HEAPF64[(out >> 3) + 0] = window.innerWidth;
    HEAPF64[(out >> 3) + 1] = window.innerHeight;
    HEAPF64[(out >> 3) + 2] = window.devicePixelRatio || 1;
});
// The canvas is the game's: the browser's own touch gestures (scrolling, zooming) stay off it.
EM_JS(void, rl_canvas_claim_touch, (), {
    var canvas = Module.canvas || document.getElementById("canvas");
    if (canvas) canvas.style.touchAction = "none";
});
// clang-format on

namespace {

constexpr const char* kCanvas = "#canvas";  // the canvas SDL draws on

engine::PageFit FitNow() {
    double page[3] = {};
    rl_page_metrics(page);
    return engine::PageFit::For({static_cast<float>(page[0]), static_cast<float>(page[1])},
                                static_cast<float>(page[2]));
}

}  // namespace
#endif

namespace engine {

// One sample per pixel: a multisampled window takes the software driver some 170 ms more to open;
// the renderer multisamples the 3D scene in a target of its own where that is cheap.
void Window::SetGlAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
}

// Showing parts of the back buffer without swapping (X11 with GLX_MESA_copy_sub_buffer; Mesa's
// software driver has it). The GLX calls come through SDL, which loaded the GL library.
struct Window::PartShower {
    using CurrentDisplay = void* (*)();
    using CurrentDrawable = unsigned long (*)();
    using Extensions = const char* (*)(void*, int);
    using CopySubBuffer = void (*)(void*, unsigned long, int, int, int, int);
    CurrentDisplay display = nullptr;
    CurrentDrawable drawable = nullptr;
    CopySubBuffer copy = nullptr;

    // Nothing where the window cannot show parts. The window's context is current.
    static std::unique_ptr<PartShower> Find() {
#ifdef __EMSCRIPTEN__
        return nullptr;
#else
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!driver || std::string_view(driver) != "x11") return nullptr;
        auto s = std::make_unique<PartShower>();
        s->display = reinterpret_cast<CurrentDisplay>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
        s->drawable = reinterpret_cast<CurrentDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
        s->copy = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
        const auto extensions = reinterpret_cast<Extensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
        // A context through EGL has no current GLX drawable.
        if (!s->display || !s->drawable || !s->copy || !extensions || !s->drawable()) return nullptr;
        void* display = s->display();
        const char* list = display ? extensions(display, DefaultScreen(display)) : nullptr;
        if (!list || !HasWord(list, "GLX_MESA_copy_sub_buffer")) return nullptr;
        return s;
#endif
    }

    static bool HasWord(std::string_view list, std::string_view word) {
        for (size_t at = list.find(word); at != std::string_view::npos; at = list.find(word, at + 1)) {
            const size_t end = at + word.size();
            if ((at == 0 || list[at - 1] == ' ') && (end == list.size() || list[end] == ' ')) return true;
        }
        return false;
    }

#ifndef __EMSCRIPTEN__
    // The default screen of an Xlib display, read through libX11 (SDL has it loaded).
    static int DefaultScreen(void* display) {
        using DefaultScreenOf = int (*)(void*);
        static const auto get = []() -> DefaultScreenOf {
            void* x11 = SDL_LoadObject("libX11.so.6");
            return x11 ? reinterpret_cast<DefaultScreenOf>(SDL_LoadFunction(x11, "XDefaultScreen")) : nullptr;
        }();
        return get ? get(display) : 0;
    }
#endif
};

bool Window::OpenDisplay() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // the mouse is the mouse, not a finger
#ifdef __EMSCRIPTEN__
    // A finger is a finger: SDL makes no mouse events from touches (and the browser none either,
    // as SDL takes the touch), so a tap arrives once.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
#endif
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Window - no display: ") + SDL_GetError());
        return false;
    }
    return true;
}

std::unique_ptr<Window> Window::Create(const Options& options) {
    if (!OpenDisplay()) return nullptr;
#ifdef __EMSCRIPTEN__
    Options o = options;
    // The page, not SDL, decides the canvas's size (FitToPage); SDL's own resizing of a
    // resizable canvas would undo it.
    o.resizable = false;
    o.highDpi = true;
    const engine::PageFit fit = FitNow();
    o.width = fit.cssWidth;
    o.height = fit.cssHeight;
#else
    const Options& o = options;
#endif
    SetGlAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* w =
        SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    SDL_GLContext ctx = w ? SDL_GL_CreateContext(w) : nullptr;
    if (!ctx) {
        Log::Error(std::string(w ? "Window - no OpenGL ES 3.0 context: " : "Window - cannot open a window: ") +
                   SDL_GetError());
        if (w) SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GL_MakeCurrent(w, ctx);
    std::unique_ptr<Window> window(new Window(w, ctx));
    window->parts_ = PartShower::Find();
#ifdef __EMSCRIPTEN__
    rl_canvas_claim_touch();
    window->FitToPage();
#endif
    if (!window->SetVsync(o.vsync) && o.vsync) Log::Warning("Window - vsync is not available");
    return window;
}

Window::Window(SDL_Window* window, void* context) : window_(window), context_(context) {}

// SDL's video stays up until the process ends: shutting it down unloads the GL driver, which
// gains nothing at exit, and Mesa's software driver loses a block doing it (a leak report under
// the sanitizers that no suppression can name, the driver being gone by then).
Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
}

const std::vector<WindowEvent>& Window::PollEvents() {
    events_.clear();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                // What the display showed may be gone: the next parts shown are the whole window.
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED: showWhole_ = true; break;
                default: break;
            }
        }
        const size_t before = events_.size();
        translator_.Translate(e, width(), height(), events_);
        for (size_t i = before; i < events_.size(); ++i)
            if (events_[i].type == WindowEvent::Type::Resized) {
                events_[i].drawableWidth = drawableWidth();
                events_[i].drawableHeight = drawableHeight();
            }
    }
    return events_;
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

bool Window::CanShowParts() const { return parts_ != nullptr; }

void Window::ShowParts(const std::vector<Area>& parts) {
    const unsigned long drawable = parts_ ? parts_->drawable() : 0;
    void* display = parts_ ? parts_->display() : nullptr;
    if (!drawable || !display) {
        Present();
        return;
    }
    const int w = drawableWidth(), h = drawableHeight();
    // Once a second the whole window anyway: a part the display lost without telling is back soon.
    constexpr int kWholeEvery = 60;
    if (showWhole_ || ++shownParts_ % kWholeEvery == 0) {
        showWhole_ = false;
        parts_->copy(display, drawable, 0, 0, w, h);
        return;
    }
    for (const Area& a : parts) {
        if (a.width <= 0 || a.height <= 0) continue;
        parts_->copy(display, drawable, a.x, h - a.y - a.height, a.width, a.height);  // GLX rows count up
    }
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

float Window::pixelRatio() const {
    const int w = width();
    return w > 0 ? static_cast<float>(drawableWidth()) / static_cast<float>(w) : 1.0f;
}

bool Window::SetVsync(bool on) {
    vsync_ = on;
    return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
}

void Window::ReleaseContext() { SDL_GL_MakeCurrent(window_, nullptr); }

void Window::LeaveThread() { SDL_TLSCleanup(); }

bool Window::MakeCurrent() {
    if (SDL_GL_MakeCurrent(window_, context_) != 0) {
        Log::Error(std::string("Window - cannot take the OpenGL ES context: ") + SDL_GetError());
        return false;
    }
    SDL_GL_SetSwapInterval(vsync_ ? 1 : 0);
    return true;
}

void Window::SetTitle(std::string_view title) { SDL_SetWindowTitle(window_, std::string(title).c_str()); }

void Window::StartTextInput() { SDL_StartTextInput(); }

void Window::StopTextInput() { SDL_StopTextInput(); }

#ifdef __EMSCRIPTEN__
bool Window::FitToPage() {
    const engine::PageFit fit = FitNow();
    if (fit == fit_) return false;
    fit_ = fit;
    SDL_SetWindowSize(window_, fit.cssWidth, fit.cssHeight);
    // SDL gives the buffer the window's size times the ratio, cut to whole pixels; the rounded
    // size is the device's. The CSS size is set whether or not the page's style sizes the canvas.
    emscripten_set_canvas_element_size(kCanvas, fit.pixelWidth, fit.pixelHeight);
    emscripten_set_element_css_size(kCanvas, fit.cssWidth, fit.cssHeight);
    Log::Info("Window - canvas " + std::to_string(fit.cssWidth) + " x " + std::to_string(fit.cssHeight) + " (" +
              std::to_string(fit.pixelWidth) + " x " + std::to_string(fit.pixelHeight) + " pixels)");
    return true;
}
#endif

}  // namespace engine
