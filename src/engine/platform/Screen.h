#pragma once
// The window's size in pixels, as input positions use it (origin top-left). The frontend sets it
// when the window opens or changes size; canvases and cameras read it.
#include "engine/Math.h"

namespace engine {

class Screen {
public:
    static Vec2 size();
    static float width() { return size().x; }
    static float height() { return size().y; }
    // Sizes below one pixel are raised to one.
    static void SetSize(Vec2 pixels);
};

}  // namespace engine
