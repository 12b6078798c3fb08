/*
 * Stores a corner and a size and derives the other edges on demand, for hit tests and clipping.
 */
#pragma once
// An axis-aligned rectangle: x, y is the top-left corner in a y-down space (canvas, window, bitmap).
#include <algorithm>

#include "engine/Math.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float Right() const { return x + width; }
    constexpr float Bottom() const { return y + height; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Empty() const { return width <= 0 || height <= 0; }
    // The right and bottom edges are outside, so a point on the line between two adjacent rects
    // lies in only one.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }

    static constexpr Rect Intersect(const Rect& a, const Rect& b) {
        const float l = std::max(a.x, b.x), t = std::max(a.y, b.y);
        const float r = std::min(a.Right(), b.Right()), bt = std::min(a.Bottom(), b.Bottom());
        // Sizes stop at 0 when the rects are apart: x spans 0..10 and 20..30 give x = 20, width 0,
        // which Empty() reports.
        return {l, t, std::max(0.0f, r - l), std::max(0.0f, bt - t)};
    }
};

}  // namespace engine
