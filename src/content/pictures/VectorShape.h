#pragma once
// A 2D shape for VectorCanvas, in pixels (x right, y down), known by its signed distance: negative
// inside, positive outside. Polygons must be convex (any winding); non-convex figures are drawn
// as several convex shapes filled together.
#include <vector>

#include "engine/Math.h"

namespace content {

class VectorShape {
public:
    static VectorShape Polygon(std::vector<engine::Vec2> points);
    static VectorShape Circle(engine::Vec2 centre, float radius);
    static VectorShape Ellipse(engine::Vec2 centre, engine::Vec2 radii);
    static VectorShape RoundedRect(engine::Vec2 min, engine::Vec2 max, float radius);
    // A thick line with round ends.
    static VectorShape Capsule(engine::Vec2 a, engine::Vec2 b, float radius);
    static VectorShape Ring(engine::Vec2 centre, float radius, float thickness);

    // Distance from p to the edge, negative inside. Exact for all kinds except the ellipse (first
    // order) and outside a polygon's corners (a little short), both fine for anti-aliasing.
    float Distance(engine::Vec2 p) const;
    engine::Vec2 Min() const { return min_; }
    engine::Vec2 Max() const { return max_; }
    const std::vector<engine::Vec2>& Points() const { return points_; }

private:
    enum class Kind { Polygon, Ellipse, RoundedRect, Capsule, Ring };
    Kind kind_ = Kind::Polygon;
    std::vector<engine::Vec2> points_;
    std::vector<engine::Vec2> normals_;  // outward unit normal of edge i (points i, i + 1)
    std::vector<float> offsets_;         // normal . point on edge i
    engine::Vec2 a_, b_;                 // centre and radii, corners, or the segment
    float radius_ = 0, thickness_ = 0;
    engine::Vec2 min_, max_;
};

}  // namespace content
