/*
 * Maps one SDL event at a time to at most one WindowEvent, appended to the caller's vector; events
 * with no meaning here add nothing. Two things carry over between calls: the table of fingers now
 * down and whether the app counts as minimized. Pointer ids are given out on touch down, looked up
 * on motion and dropped on touch up, so events must be passed in the order SDL delivers them.
 */
#include "engine/platform/SdlEventTranslator.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {

WindowEvent Make(WindowEvent::Type type) {
    WindowEvent e;
    e.type = type;
    return e;
}

}  // namespace

// Ids are reused: with fingers 1 and 2 down, lifting the first frees 1, and the next finger gets 1
// while 2 is still held. A finger reported down twice keeps its id.
int SdlEventTranslator::FingerDown(int64_t fingerId) {
    if (auto it = fingers_.find(fingerId); it != fingers_.end()) return it->second;
    int id = 1;  // the lowest free one
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
    fingers_[fingerId] = id;
    return id;
}

void SdlEventTranslator::Minimize(std::vector<WindowEvent>& out) {
    // Going to the background can arrive as several SDL events (will enter, did enter, window
    // minimized); only the first is passed on.
    if (minimized_) return;
    minimized_ = true;
    out.push_back(Make(WindowEvent::Type::Minimized));
}

void SdlEventTranslator::Restore(std::vector<WindowEvent>& out) {
    // A restore with no minimize before it is dropped, which keeps the two events paired.
    if (!minimized_) return;
    minimized_ = false;
    out.push_back(Make(WindowEvent::Type::Restored));
}

void SdlEventTranslator::Translate(const SDL_Event& e, int windowWidth, int windowHeight,
                                   std::vector<WindowEvent>& out) {
    using T = WindowEvent::Type;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            WindowEvent w = Make(e.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp);
            w.position = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            w.button = e.button.button;
            out.push_back(w);
            return;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            WindowEvent w = Make(T::PointerMove);
            w.position = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
            out.push_back(w);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            const int64_t finger = e.tfinger.fingerId;
            WindowEvent w;
            if (e.type == SDL_FINGERDOWN) {
                w.type = T::PointerDown;
                w.pointerId = FingerDown(finger);
            } else {
                const auto it = fingers_.find(finger);
                if (it == fingers_.end()) return;  // a finger we never saw go down
                w.type = e.type == SDL_FINGERUP ? T::PointerUp : T::PointerMove;
                w.pointerId = it->second;
                // Erased only after the id was copied, as erasing invalidates the iterator; the id
                // is free from here on.
                if (e.type == SDL_FINGERUP) fingers_.erase(it);
            }
            w.touch = true;
            // Touch positions are fractions of the window: x = 0.5 in a window 1080 wide gives
            // 540, the same units as the mouse.
            w.position = {e.tfinger.x * static_cast<float>(windowWidth),
                          e.tfinger.y * static_cast<float>(windowHeight)};
            out.push_back(w);
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const char* name = SDL_GetKeyName(e.key.keysym.sym);
            // SDL gives an empty name for a key it has no name for; such keys are dropped.
            if (!name || !*name) return;
            WindowEvent w = Make(e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp);
            w.key = name;
            w.repeat = e.key.repeat != 0;
            out.push_back(w);
            return;
        }
        case SDL_TEXTINPUT: {
            WindowEvent w = Make(T::TextInput);
            w.text = e.text.text;
            out.push_back(w);
            return;
        }
        case SDL_QUIT:
        case SDL_APP_TERMINATING: out.push_back(Make(T::Quit)); return;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: Minimize(out); return;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND: Restore(out); return;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED: Minimize(out); return;
                case SDL_WINDOWEVENT_RESTORED: Restore(out); return;
                case SDL_WINDOWEVENT_FOCUS_GAINED: out.push_back(Make(T::FocusGained)); return;
                case SDL_WINDOWEVENT_FOCUS_LOST: out.push_back(Make(T::FocusLost)); return;
                // SDL sends this for every size change, including those made by the program, while
                // SDL_WINDOWEVENT_RESIZED follows only outside ones; handling both would report a
                // resize twice. Window::PollEvents adds the drawable size.
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    WindowEvent w = Make(T::Resized);
                    w.width = e.window.data1;
                    w.height = e.window.data2;
                    out.push_back(w);
                    return;
                }
                default: return;
            }
        default: return;
    }
}

}  // namespace engine
