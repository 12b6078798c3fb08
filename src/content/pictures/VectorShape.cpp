/*
 * Describes simple shapes by their signed distance: negative inside, zero on the outline, positive
 * outside. The factories store the numbers each kind needs plus a bounding box, and Distance picks
 * the matching formula. The box has to enclose the shape, because the canvas looks for pixels only
 * in and just around it.
 */
#include "content/pictures/VectorShape.h"

#include <algorithm>
#include <cmath>

namespace content {

using engine::Vec2;

namespace {
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
}  // namespace

// Points may run either way round, but should form a convex outline, because Distance treats the
// shape as the area behind all its edges at once.
VectorShape VectorShape::Polygon(std::vector<Vec2> points) {
    VectorShape s;
    s.kind_ = Kind::Polygon;
    s.points_ = std::move(points);
    const size_t n = s.points_.size();
    // Twice the signed area; its sign gives the winding. The square (0,0), (2,0), (2,2), (0,2)
    // sums to 8, and its first edge (2,0) gets the normal (0,-1), pointing away from the square.
    float area = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 p = s.points_[i], q = s.points_[(i + 1) % n];
        area += p.x * q.y - q.x * p.y;
    }
    const float sign = area >= 0 ? 1.0f : -1.0f;
    s.min_ = s.max_ = n ? s.points_[0] : Vec2{};
    for (size_t i = 0; i < n; ++i) {
        const Vec2 p = s.points_[i], q = s.points_[(i + 1) % n], e = q - p;
        const float len = e.Length();
        // With a positive signed area the outward side of edge e is (e.y, -e.x).
        const Vec2 normal = len > 1e-6f ? Vec2{e.y, -e.x} * (sign / len) : Vec2{};
        s.normals_.push_back(normal);
        s.offsets_.push_back(Dot(normal, p));
        s.min_ = {std::min(s.min_.x, p.x), std::min(s.min_.y, p.y)};
        s.max_ = {std::max(s.max_.x, p.x), std::max(s.max_.y, p.y)};
    }
    return s;
}

VectorShape VectorShape::Circle(Vec2 centre, float radius) { return Ellipse(centre, {radius, radius}); }

VectorShape VectorShape::Ellipse(Vec2 centre, Vec2 radii) {
    VectorShape s;
    s.kind_ = Kind::Ellipse;
    s.a_ = centre;
    // Keeps the radii above zero, since Distance divides by them.
    s.b_ = {std::max(radii.x, 1e-3f), std::max(radii.y, 1e-3f)};
    s.min_ = centre - s.b_;
    s.max_ = centre + s.b_;
    return s;
}

VectorShape VectorShape::RoundedRect(Vec2 min, Vec2 max, float radius) {
    VectorShape s;
    s.kind_ = Kind::RoundedRect;
    // The two corners may come in any order.
    s.a_ = {std::min(min.x, max.x), std::min(min.y, max.y)};
    s.b_ = {std::max(min.x, max.x), std::max(min.y, max.y)};
    // At most half the shorter side: a 10 x 4 rectangle asked for radius 5 gets 2 and ends in half
    // circles.
    s.radius_ = std::clamp(radius, 0.0f, std::min(s.b_.x - s.a_.x, s.b_.y - s.a_.y) * 0.5f);
    s.min_ = s.a_;
    s.max_ = s.b_;
    return s;
}

VectorShape VectorShape::Capsule(Vec2 a, Vec2 b, float radius) {
    VectorShape s;
    s.kind_ = Kind::Capsule;
    s.a_ = a;
    s.b_ = b;
    s.radius_ = radius;
    s.min_ = Vec2{std::min(a.x, b.x), std::min(a.y, b.y)} - Vec2{radius, radius};
    s.max_ = Vec2{std::max(a.x, b.x), std::max(a.y, b.y)} + Vec2{radius, radius};
    return s;
}

VectorShape VectorShape::Ring(Vec2 centre, float radius, float thickness) {
    VectorShape s;
    s.kind_ = Kind::Ring;
    s.a_ = centre;
    s.radius_ = radius;
    // The radius is the outer one, and the thickness goes inwards from it.
    s.thickness_ = thickness;
    s.min_ = centre - Vec2{radius, radius};
    s.max_ = centre + Vec2{radius, radius};
    return s;
}

float VectorShape::Distance(Vec2 p) const {
    switch (kind_) {
        case Kind::Polygon: {
            // Fewer than three points enclose nothing; the huge distance gives no coverage.
            if (points_.size() < 3) return 1e9f;
            float d = -1e9f;
            // The largest of the edge distances decides: inside it is the nearest edge, and one
            // positive value is enough to put the point outside.
            for (size_t i = 0; i < normals_.size(); ++i) d = std::max(d, Dot(normals_[i], p) - offsets_[i]);
            return d;
        }
        case Kind::Ellipse: {
            const Vec2 q = p - a_;
            const float kx = q.x / b_.x, ky = q.y / b_.y;
            const float k = std::sqrt(kx * kx + ky * ky);
            // At the centre the formula below would give 0, which means the outline, so the depth
            // to the nearer side is returned.
            if (k < 1e-6f) return -std::min(b_.x, b_.y);
            const float gx = kx / b_.x, gy = ky / b_.y;
            // An estimate from the gradient, good near the outline and exact for a circle: with
            // radius 10 and a point 12 away, k is 1.2 and the result is 0.2 * 1.2 / 0.12 = 2.
            return (k - 1.0f) * k / std::max(std::sqrt(gx * gx + gy * gy), 1e-6f);
        }
        case Kind::RoundedRect: {
            const Vec2 c = (a_ + b_) * 0.5f, h = (b_ - a_) * 0.5f;
            // Symmetry folds the point into one quadrant, measured from the centre of the corner's
            // arc. The first term below handles points beyond it, the second those deeper inside.
            const float qx = std::fabs(p.x - c.x) - h.x + radius_, qy = std::fabs(p.y - c.y) - h.y + radius_;
            const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
            return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius_;
        }
        case Kind::Capsule: {
            const Vec2 ab = b_ - a_, ap = p - a_;
            const float len2 = Dot(ab, ab);
            // The nearest place on the segment, held between its ends; when both ends coincide, t
            // is 0 and the capsule is a circle.
            const float t = len2 > 1e-9f ? std::clamp(Dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
            return (ap - ab * t).Length() - radius_;
        }
        case Kind::Ring:
            // Distance from the middle of the band, less half its thickness: radius 10 and
            // thickness 4 give 0 at 6 and 10, and -2 at 8.
            return std::fabs((p - a_).Length() - (radius_ - thickness_ * 0.5f)) - thickness_ * 0.5f;
    }
    return 1e9f;
}

}  // namespace content
