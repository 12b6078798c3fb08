#pragma once
// Small operations on convex polygons in 2D (counter-clockwise with y up), for the car profiles.
#include <vector>

#include "engine/Math.h"

namespace content {

class ConvexPolygon {
public:
    using Points = std::vector<engine::Vec2>;

    // Convex hull, counter-clockwise.
    static Points Hull(Points points);
    // The part where dot(normal, p) <= limit; empty when less than a triangle is left.
    static Points Clip(const Points& polygon, engine::Vec2 normal, float limit);
    // The part with low <= y <= high (alongY) or low <= x <= high.
    static Points Band(const Points& polygon, float low, float high, bool alongY);
    // The common part of two convex polygons.
    static Points Intersect(const Points& a, const Points& b);
    // Every edge moved inwards by d.
    static Points Inset(const Points& polygon, float d);
    // A regular polygon approximating a circle.
    static Points Circle(engine::Vec2 centre, float radius, int segments);
    static float Area(const Points& polygon);
};

}  // namespace content
