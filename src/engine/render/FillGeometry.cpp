/*
 * Builds the outline of a partly filled rectangle as a polygon, with texture coordinates cut at
 * the same fractions as the positions, so the picture is cropped and not squeezed. Make picks the
 * shape by fill method, and a zero, negative or NaN amount gives a horizontal or radial fill no
 * vertices.
 */
#include "engine/render/FillGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A point given as fractions (fx, fy) of the rect, with the matching texture coordinate.
FillGeometry::Vertex At(const Rect& r, const Rect& uv, float fx, float fy) {
    return {{r.x + r.width * fx, r.y + r.height * fy}, {uv.x + uv.width * fx, uv.y + uv.height * fy}};
}

}  // namespace

float FillGeometry::Polygon::Area() const {
    float a = 0;
    // Sums signed triangles fanned out from vertex 0; fewer than three vertices give 0.
    for (int i = 1; i + 1 < count; ++i) {
        const Vec2 p = vertices[0].position, q = vertices[i].position, s = vertices[i + 1].position;
        a += ((q.x - p.x) * (s.y - p.y) - (s.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return std::fabs(a);
}

FillGeometry::Polygon FillGeometry::Full(const Rect& rect, const Rect& uv) {
    Polygon p;
    p.vertices[0] = At(rect, uv, 0, 0);
    p.vertices[1] = At(rect, uv, 1, 0);
    p.vertices[2] = At(rect, uv, 1, 1);
    p.vertices[3] = At(rect, uv, 0, 1);
    p.count = 4;
    return p;
}

FillGeometry::Polygon FillGeometry::Horizontal(const Rect& rect, const Rect& uv, float amount) {
    if (!(amount > 0)) return {};
    const float f = Clamp01(amount);
    Polygon p;
    p.vertices[0] = At(rect, uv, 0, 0);
    p.vertices[1] = At(rect, uv, f, 0);
    p.vertices[2] = At(rect, uv, f, 1);
    p.vertices[3] = At(rect, uv, 0, 1);
    p.count = 4;
    return p;
}

FillGeometry::Polygon FillGeometry::Radial360(const Rect& rect, const Rect& uv, float amount) {
    if (!(amount > 0)) return {};
    if (amount >= 1) return Full(rect, uv);
    const float angle = amount * 2 * kPi;  // clockwise from the top, y down
    Polygon p;
    p.vertices[p.count++] = At(rect, uv, 0.5f, 0.5f);
    p.vertices[p.count++] = At(rect, uv, 0.5f, 0.0f);
    // Corners in clockwise order with their angles.
    static constexpr float kCorners[4][3] = {
        {0.25f * kPi, 1, 0}, {0.75f * kPi, 1, 1}, {1.25f * kPi, 0, 1}, {1.75f * kPi, 0, 0}};
    // The strict comparison leaves out a corner that the sweep just reaches: at amount 0.125 the
    // end point below is that corner, added once.
    for (const auto& c : kCorners)
        if (c[0] < angle) p.vertices[p.count++] = At(rect, uv, c[1], c[2]);
    const float dx = std::sin(angle), dy = -std::cos(angle);
    // Stretches the direction until its longer axis measures 0.5, which puts the end point on the
    // rectangle's edge. Amount 0.5 points straight down and ends at (0.5, 1), after the centre,
    // the top middle and the two right corners.
    const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    p.vertices[p.count++] = At(rect, uv, 0.5f + dx * t, 0.5f + dy * t);
    return p;
}

FillGeometry::Polygon FillGeometry::Make(FillMethod method, const Rect& rect, const Rect& uv, float amount) {
    switch (method) {
        case FillMethod::Horizontal: return Horizontal(rect, uv, amount);
        case FillMethod::Radial360: return Radial360(rect, uv, amount);
        case FillMethod::None: break;
    }
    // Without a fill method the amount is ignored.
    return Full(rect, uv);
}

}  // namespace engine
