#pragma once
// What the window reports, as plain data the engine consumes (no SDL types outside this folder).
#include <string>

#include "engine/Math.h"

namespace engine {

struct WindowEvent {
    enum class Type {
        PointerDown,
        PointerMove,
        PointerUp,
        KeyDown,
        KeyUp,
        TextInput,
        Quit,
        Minimized,  // the app went to the background: pause the game
        Restored,   // back in the foreground
        FocusLost,
        FocusGained,
        Resized,
    };

    Type type = Type::Quit;
    // Pointers: window pixels, origin top-left. Mouse is pointer 0; fingers are 1, 2, ... while down.
    Vec2 position;
    int pointerId = 0;
    int button = 0;  // mouse: 1 left, 2 middle, 3 right; 0 for a move and for touch
    bool touch = false;
    // Keys: names such as "A", "Left", "Escape", "Return", "Backspace", "Space".
    std::string key;
    bool repeat = false;  // key held down, repeated by the system
    std::string text;     // TextInput: UTF-8
    // Resized: new window size and drawable size (pixels; larger on high-DPI screens).
    int width = 0, height = 0;
    int drawableWidth = 0, drawableHeight = 0;
};

}  // namespace engine
