#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

uint32_t AddVertex(Mesh& m, Vec3 p, Vec3 n, Color c) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.colors.push_back(c);
    return static_cast<uint32_t>(m.positions.size() - 1);
}

// A triangle whose front faces `outward`, whatever order the corners come in.
void Triangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c, Vec3 outward) {
    const Vec3 pa = m.positions[a], pb = m.positions[b], pc = m.positions[c];
    if (Vec3::Dot(Vec3::Cross(pb - pa, pc - pa), outward) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// A flat quad with corners in order around its edge.
void Quad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal, Color col) {
    const uint32_t ia = AddVertex(m, a, normal, col), ib = AddVertex(m, b, normal, col);
    const uint32_t ic = AddVertex(m, c, normal, col), id = AddVertex(m, d, normal, col);
    Triangle(m, ia, ib, ic, normal);
    Triangle(m, ia, ic, id, normal);
}

}  // namespace

Mesh MeshBuilder::Box(Vec3 s, Color c, unsigned faces) {
    Mesh m;
    const float x = s.x * 0.5f, y = s.y * 0.5f, z = s.z * 0.5f;
    if (faces & kRight) Quad(m, {x, -y, -z}, {x, y, -z}, {x, y, z}, {x, -y, z}, {1, 0, 0}, c);
    if (faces & kLeft) Quad(m, {-x, -y, -z}, {-x, -y, z}, {-x, y, z}, {-x, y, -z}, {-1, 0, 0}, c);
    if (faces & kTop) Quad(m, {-x, y, -z}, {-x, y, z}, {x, y, z}, {x, y, -z}, {0, 1, 0}, c);
    if (faces & kBottom) Quad(m, {-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {-x, -y, z}, {0, -1, 0}, c);
    if (faces & kFront) Quad(m, {-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z}, {0, 0, 1}, c);
    if (faces & kBack) Quad(m, {-x, -y, -z}, {-x, y, -z}, {x, y, -z}, {x, -y, -z}, {0, 0, -1}, c);
    return m;
}

// Each ring's vertices are shared by the two segments that meet there (segments + 1 of them:
// the last lies where the first does, at 2 pi).
Mesh MeshBuilder::Cylinder(float radius, float height, int segments, Color c) {
    Mesh m;
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    // Per ring: side bottom, side top (smooth normals), top cap, bottom cap (flat); the closing ring
    // only the side's. The caps are fans from their first ring vertex: two triangles fewer each
    // than from a centre, the same flat disc.
    const uint32_t first = static_cast<uint32_t>(m.positions.size());
    for (int i = 0; i <= segments; ++i) {
        const float a = 2 * kPi * i / segments;
        const Vec3 d{std::cos(a), 0, std::sin(a)}, p = d * radius;
        AddVertex(m, p + Vec3{0, -h, 0}, d, c);
        AddVertex(m, p + Vec3{0, h, 0}, d, c);
        if (i == segments) break;
        AddVertex(m, p + Vec3{0, h, 0}, {0, 1, 0}, c);
        AddVertex(m, p + Vec3{0, -h, 0}, {0, -1, 0}, c);
    }
    const auto ring = [first](int i, uint32_t k) { return first + static_cast<uint32_t>(i) * 4 + k; };
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        const Vec3 out = (Vec3{std::cos(a0), 0, std::sin(a0)} + Vec3{std::cos(a1), 0, std::sin(a1)}).Normalized();
        Triangle(m, ring(i, 0), ring(i + 1, 0), ring(i + 1, 1), out);
        Triangle(m, ring(i, 0), ring(i + 1, 1), ring(i, 1), out);
        if (i == 0 || i + 1 == segments) continue;
        Triangle(m, ring(0, 2), ring(i, 2), ring(i + 1, 2), {0, 1, 0});
        Triangle(m, ring(0, 3), ring(i, 3), ring(i + 1, 3), {0, -1, 0});
    }
    return m;
}

Mesh MeshBuilder::Cone(float radius, float height, int segments, Color c) {
    Mesh m;
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    const float slope = radius / std::max(height, 1e-6f);  // normal's rise per unit of radial direction
    // Per ring: the side's base (smooth normals) and the bottom cap's (flat, a fan from its first
    // ring vertex); the closing ring only the side's. The tip has a normal of its own per segment.
    const uint32_t first = static_cast<uint32_t>(m.positions.size());
    for (int i = 0; i <= segments; ++i) {
        const float a = 2 * kPi * i / segments;
        const Vec3 d{std::cos(a), 0, std::sin(a)};
        AddVertex(m, d * radius + Vec3{0, -h, 0}, (d + Vec3{0, slope, 0}).Normalized(), c);
        if (i < segments) AddVertex(m, d * radius + Vec3{0, -h, 0}, {0, -1, 0}, c);
    }
    const auto ring = [first](int i, uint32_t k) { return first + static_cast<uint32_t>(i) * 2 + k; };
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments, am = (a0 + a1) * 0.5f;
        const Vec3 nm = (Vec3{std::cos(am), 0, std::sin(am)} + Vec3{0, slope, 0}).Normalized();
        const uint32_t tip = AddVertex(m, {0, h, 0}, nm, c);
        Triangle(m, ring(i, 0), ring(i + 1, 0), tip, nm);
        if (i > 0 && i + 1 < segments) Triangle(m, ring(0, 1), ring(i, 1), ring(i + 1, 1), {0, -1, 0});
    }
    return m;
}

Mesh MeshBuilder::Wedge(Vec3 s, Color c) {
    Mesh m;
    const float x = s.x * 0.5f, y = s.y * 0.5f, z = s.z * 0.5f;
    // Bottom and back.
    Quad(m, {-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {-x, -y, z}, {0, -1, 0}, c);
    Quad(m, {-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z}, {0, 0, 1}, c);
    // Slope from the front bottom edge up to the back top edge.
    const Vec3 slope = Vec3{0, s.z, -s.y}.Normalized();
    Quad(m, {-x, -y, -z}, {x, -y, -z}, {x, y, z}, {-x, y, z}, slope, c);
    // Two triangular sides.
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 n{side, 0, 0};
        const uint32_t a = AddVertex(m, {side * x, -y, -z}, n, c), b = AddVertex(m, {side * x, -y, z}, n, c);
        const uint32_t d = AddVertex(m, {side * x, y, z}, n, c);
        Triangle(m, a, b, d, n);
    }
    return m;
}

Mesh MeshBuilder::Plane(Vec2 size, Color c, int divisions) {
    Mesh m;
    divisions = std::max(1, divisions);
    const float x0 = -size.x * 0.5f, z0 = -size.y * 0.5f;
    const float dx = size.x / divisions, dz = size.y / divisions;
    for (int j = 0; j <= divisions; ++j)
        for (int i = 0; i <= divisions; ++i) AddVertex(m, {x0 + i * dx, 0, z0 + j * dz}, {0, 1, 0}, c);
    const auto at = [&](int i, int j) { return static_cast<uint32_t>(j * (divisions + 1) + i); };
    for (int j = 0; j < divisions; ++j)
        for (int i = 0; i < divisions; ++i) {
            Triangle(m, at(i, j), at(i + 1, j), at(i + 1, j + 1), {0, 1, 0});
            Triangle(m, at(i, j), at(i + 1, j + 1), at(i, j + 1), {0, 1, 0});
        }
    return m;
}

Mesh MeshBuilder::Sphere(float radius, int rings, int segments, Color c) {
    Mesh m;
    rings = std::max(2, rings);
    segments = std::max(3, segments);
    for (int r = 0; r <= rings; ++r) {
        const float polar = kPi * r / rings;
        for (int s = 0; s <= segments; ++s) {
            const float az = 2 * kPi * s / segments;
            const Vec3 n{std::sin(polar) * std::cos(az), std::cos(polar), std::sin(polar) * std::sin(az)};
            AddVertex(m, n * radius, n, c);
        }
    }
    const auto at = [&](int r, int s) { return static_cast<uint32_t>(r * (segments + 1) + s); };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const Vec3 out = (m.positions[at(r, s)] + m.positions[at(r + 1, s + 1)]).Normalized();
            if (r > 0) Triangle(m, at(r, s), at(r, s + 1), at(r + 1, s + 1), out);
            if (r < rings - 1) Triangle(m, at(r, s), at(r + 1, s + 1), at(r + 1, s), out);
        }
    return m;
}

}  // namespace engine
