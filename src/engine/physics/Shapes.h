#pragma once
// Exact overlap tests of the collider shapes in world space, with their contact manifold.
// Boxes are oriented boxes tested on the separating axes (three face axes of each box and the nine
// edge-edge cross products); a touching face (zero depth) is not an overlap.
#include "engine/Math.h"

namespace engine {

struct OrientedBox {
    Vec3 center;
    Vec3 axis[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};  // unit, orthogonal
    Vec3 half;                                                     // half extents along the axes
};

struct SphereShape {
    Vec3 center;
    float radius = 0;
};

// Where two shapes overlap: contact points, the normal from the first shape to the second, and
// the depth along it. Where faces meet, the first point is the middle of the touching patch and
// the others are its corners (a box face clipped by another has at most eight).
struct ContactManifold {
    static constexpr int kMaxPoints = 9;
    int count = 0;
    Vec3 points[kMaxPoints];
    Vec3 normal;
    float depth = 0;
};

// Half the size of the axis-aligned box around `b`.
Vec3 BoundsExtent(const OrientedBox& b);

// Each returns whether the shapes overlap; with `out` it also fills the manifold.
bool Overlap(const OrientedBox& a, const OrientedBox& b, ContactManifold* out = nullptr);
bool Overlap(const SphereShape& a, const OrientedBox& b, ContactManifold* out = nullptr);
bool Overlap(const SphereShape& a, const SphereShape& b, ContactManifold* out = nullptr);

}  // namespace engine
