#pragma once
// How a text is drawn: size, colour, alignment in its rectangle, and the outline or drop shadow
// that keeps it legible over a busy background.
#include "engine/Math.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 40;  // line size in canvas units (pixels of a bitmap; raster pixels of a 3D label)
    Color color = Color::White();
    HorizontalAlign align = HorizontalAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    bool wrap = false;        // break lines at spaces to fit the rectangle's width
    float lineSpacing = 1.0f;  // times the font's line height

    float outlineWidth = 0;  // same units as size; 0: none
    Color outlineColor = Color::Black();
    Vec2 shadowOffset;  // (0, 0): no shadow; y grows downwards
    Color shadowColor{0, 0, 0, 0.5f};
};

}  // namespace engine
