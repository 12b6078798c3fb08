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

Mesh MeshBuilder::Cylinder(float radius, float height, int segments, Color c) {
    Mesh m;
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    const uint32_t topCentre = AddVertex(m, {0, h, 0}, {0, 1, 0}, c);
    const uint32_t bottomCentre = AddVertex(m, {0, -h, 0}, {0, -1, 0}, c);
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        const Vec3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
        const Vec3 p0 = d0 * radius, p1 = d1 * radius;
        // Side: smooth normals.
        const uint32_t b0 = AddVertex(m, p0 + Vec3{0, -h, 0}, d0, c), b1 = AddVertex(m, p1 + Vec3{0, -h, 0}, d1, c);
        const uint32_t t0 = AddVertex(m, p0 + Vec3{0, h, 0}, d0, c), t1 = AddVertex(m, p1 + Vec3{0, h, 0}, d1, c);
        const Vec3 out = (d0 + d1).Normalized();
        Triangle(m, b0, b1, t1, out);
        Triangle(m, b0, t1, t0, out);
        // Caps: flat.
        const uint32_t ct0 = AddVertex(m, p0 + Vec3{0, h, 0}, {0, 1, 0}, c), ct1 = AddVertex(m, p1 + Vec3{0, h, 0}, {0, 1, 0}, c);
        Triangle(m, topCentre, ct0, ct1, {0, 1, 0});
        const uint32_t cb0 = AddVertex(m, p0 + Vec3{0, -h, 0}, {0, -1, 0}, c), cb1 = AddVertex(m, p1 + Vec3{0, -h, 0}, {0, -1, 0}, c);
        Triangle(m, bottomCentre, cb0, cb1, {0, -1, 0});
    }
    return m;
}

Mesh MeshBuilder::Cone(float radius, float height, int segments, Color c) {
    Mesh m;
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    const uint32_t bottomCentre = AddVertex(m, {0, -h, 0}, {0, -1, 0}, c);
    const float slope = radius / std::max(height, 1e-6f);  // normal's rise per unit of radial direction
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments, am = (a0 + a1) * 0.5f;
        const Vec3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)}, dm{std::cos(am), 0, std::sin(am)};
        const Vec3 n0 = (d0 + Vec3{0, slope, 0}).Normalized(), n1 = (d1 + Vec3{0, slope, 0}).Normalized();
        const Vec3 nm = (dm + Vec3{0, slope, 0}).Normalized();
        const uint32_t b0 = AddVertex(m, d0 * radius + Vec3{0, -h, 0}, n0, c);
        const uint32_t b1 = AddVertex(m, d1 * radius + Vec3{0, -h, 0}, n1, c);
        const uint32_t tip = AddVertex(m, {0, h, 0}, nm, c);
        Triangle(m, b0, b1, tip, nm);
        const uint32_t cb0 = AddVertex(m, d0 * radius + Vec3{0, -h, 0}, {0, -1, 0}, c);
        const uint32_t cb1 = AddVertex(m, d1 * radius + Vec3{0, -h, 0}, {0, -1, 0}, c);
        Triangle(m, bottomCentre, cb0, cb1, {0, -1, 0});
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
