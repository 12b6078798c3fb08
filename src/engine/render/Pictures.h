#pragma once
// Pictures drawn in code, so the UI has rounded panels and icons without any art files. Edges are
// anti-aliased from the exact distance to the shape; transparent pixels keep the shape's colour
// so filtering never darkens an edge.
#include "engine/Math.h"
#include "engine/render/Bitmap.h"

namespace engine {

class Pictures {
public:
    // A rectangle with rounded corners, optionally with a border of another colour inside it.
    // Drawn sliced with borders of (radius + borderWidth) it stretches to any panel size.
    static Bitmap RoundedRect(int width, int height, float radius, Color fill, float borderWidth = 0,
                              Color borderColor = Color::Black());
    static Bitmap Circle(int diameter, Color color);
    static Bitmap Ring(int diameter, float thickness, Color color);
    // From `from` to `to`, top to bottom when vertical, else left to right.
    static Bitmap Gradient(int width, int height, Color from, Color to, bool vertical = true);
    // A white dot fading to transparent at its rim: the default particle.
    static Bitmap SoftDot(int diameter);
};

}  // namespace engine
