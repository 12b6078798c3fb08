#pragma once
// A rectangle of the UI's own spaces: `min` is the bottom-left corner, y grows upwards (unlike the
// renderer's y-down Rect).
#include <algorithm>

#include "engine/Math.h"

namespace engine {

struct UIRect {
    Vec2 min;
    Vec2 size;

    constexpr UIRect() = default;
    constexpr UIRect(Vec2 min_, Vec2 size_) : min(min_), size(size_) {}
    constexpr UIRect(float x, float y, float w, float h) : min(x, y), size(w, h) {}
    constexpr bool operator==(const UIRect&) const = default;

    constexpr Vec2 max() const { return min + size; }
    constexpr Vec2 center() const { return min + size * 0.5f; }
    constexpr float width() const { return size.x; }
    constexpr float height() const { return size.y; }
    constexpr bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= min.x + size.x && p.y >= min.y && p.y <= min.y + size.y;
    }
    static constexpr UIRect Intersect(const UIRect& a, const UIRect& b) {
        const float l = std::max(a.min.x, b.min.x), bt = std::max(a.min.y, b.min.y);
        const float r = std::min(a.max().x, b.max().x), t = std::min(a.max().y, b.max().y);
        return {{l, bt}, {std::max(0.0f, r - l), std::max(0.0f, t - bt)}};
    }
};

}  // namespace engine
