#include "engine/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace engine {
namespace {

// Every triangle is wound clockwise seen from outside: its geometric normal (left-handed cross
// product order) points away from an inner point and agrees with the vertex normals. The shapes
// are convex, so the area-weighted centre of the surface is inside.
void ExpectOutwardFaces(const Mesh& m, const char* name) {
    ASSERT_TRUE(m.IsValid()) << name;
    ASSERT_GT(m.triangleCount(), 0u) << name;
    Vec3 inner;
    float area = 0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
        const float w = Vec3::Cross(b - a, c - a).Length();
        inner += (a + b + c) * (w / 3);
        area += w;
    }
    inner = inner / area;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
        const Vec3 n = Vec3::Cross(b - a, c - a);
        if (n.Length() < 1e-8f) continue;
        const Vec3 centre = (a + b + c) / 3;
        EXPECT_GT(Vec3::Dot(n, centre - inner), 0) << name << " triangle " << t / 3 << " faces inwards";
        for (size_t k = 0; k < 3; ++k)
            EXPECT_GT(Vec3::Dot(n.Normalized(), m.normals[m.indices[t + k]]), 0.2f) << name << " normal " << t / 3;
    }
}

TEST(MeshBuilder, PrimitivesFaceOutwards) {
    const std::pair<const char*, Mesh> meshes[] = {
        {"box", MeshBuilder::Box({2, 1, 3})},
        {"cylinder", MeshBuilder::Cylinder(1, 2, 12)},
        {"cone", MeshBuilder::Cone(1, 2, 12)},
        {"wedge", MeshBuilder::Wedge({2, 1, 3})},
        {"sphere", MeshBuilder::Sphere(1, 8, 12)},
    };
    for (const auto& [name, mesh] : meshes) ExpectOutwardFaces(mesh, name);
}

TEST(MeshBuilder, SizesAndCounts) {
    Vec3 lo, hi;
    MeshBuilder::Box({2, 1, 3}).Bounds(lo, hi);
    EXPECT_EQ(lo, Vec3(-1, -0.5f, -1.5f));
    EXPECT_EQ(hi, Vec3(1, 0.5f, 1.5f));
    EXPECT_EQ(MeshBuilder::Box({1, 1, 1}).triangleCount(), 12u);
    EXPECT_EQ(MeshBuilder::Cylinder(1, 2, 16).triangleCount(), 16u * 2 + 14u * 2);  // sides, two caps
    EXPECT_EQ(MeshBuilder::Cone(1, 2, 16).triangleCount(), 16u + 14u);
    EXPECT_EQ(MeshBuilder::Wedge({1, 1, 1}).triangleCount(), 8u);
    const Mesh plane = MeshBuilder::Plane({4, 6}, Color::White(), 3);
    EXPECT_EQ(plane.triangleCount(), 18u);
    for (size_t t = 0; t < plane.indices.size(); t += 3) {  // facing up
        const Vec3 a = plane.positions[plane.indices[t]], b = plane.positions[plane.indices[t + 1]],
                   c = plane.positions[plane.indices[t + 2]];
        EXPECT_GT(Vec3::Cross(b - a, c - a).y, 0);
    }
    // The wedge's slope rises towards +z: the top is only at the back.
    const Mesh w = MeshBuilder::Wedge({2, 2, 4});
    for (const Vec3& p : w.positions)
        if (p.y > 0.9f) {
            EXPECT_GT(p.z, 1.9f);
        }
}

// Round sides share each ring's vertices between the two segments meeting there: only the seam,
// where the last segment closes on the first, repeats a vertex (same place, same normal).
TEST(MeshBuilder, RoundShapesShareTheirRingsVertices) {
    const struct {
        const char* name;
        Mesh mesh;
        size_t vertices, seam, triangles;
        int caps, segments;
    } cases[] = {
        {"cylinder", MeshBuilder::Cylinder(1, 2, 12), 4 * 12 + 2, 2, 2 * 12 + 2 * 10, 2, 12},
        {"cone", MeshBuilder::Cone(1, 2, 10), 2 * 10 + 1 + 10, 1, 10 + 8, 1, 10},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.mesh.vertexCount(), c.vertices) << c.name;
        EXPECT_EQ(c.mesh.triangleCount(), c.triangles) << c.name;
        // The caps (flat, facing up or down) fill their whole polygon, once.
        float capArea = 0;
        for (size_t i = 0; i + 2 < c.mesh.indices.size(); i += 3) {
            const Vec3 a = c.mesh.positions[c.mesh.indices[i]], b = c.mesh.positions[c.mesh.indices[i + 1]];
            const Vec3 face = Vec3::Cross(b - a, c.mesh.positions[c.mesh.indices[i + 2]] - a);
            if (std::fabs(face.Normalized().y) > 0.999f) capArea += face.Length() / 2;
        }
        const float polygon = c.segments * 0.5f * std::sin(2 * kPi / c.segments);
        EXPECT_NEAR(capArea, c.caps * polygon, 1e-4f) << c.name;
        size_t repeated = 0;
        for (size_t i = 0; i < c.mesh.vertexCount(); ++i)
            for (size_t j = i + 1; j < c.mesh.vertexCount(); ++j)
                repeated += (c.mesh.positions[i] - c.mesh.positions[j]).Length() < 1e-4f &&
                            (c.mesh.normals[i] - c.mesh.normals[j]).Length() < 1e-4f;
        EXPECT_EQ(repeated, c.seam) << c.name;
    }
}

TEST(MeshBuilder, BoxKeepsOnlyTheFacesAskedFor) {
    using B = MeshBuilder;
    const struct {
        unsigned faces;
        std::vector<Vec3> normals;
    } cases[] = {
        {B::kAllFaces, {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}},
        {B::kTop | B::kRight, {{1, 0, 0}, {0, 1, 0}}},
        {B::kLeft | B::kBack, {{-1, 0, 0}, {0, 0, -1}}},
        {B::kBottom | B::kFront, {{0, -1, 0}, {0, 0, 1}}},
        {0, {}},
    };
    for (const auto& c : cases) {
        const Mesh box = B::Box({2, 1, 3}, Color::White(), c.faces);
        ASSERT_TRUE(box.IsValid()) << c.faces;
        EXPECT_EQ(box.triangleCount(), 2 * c.normals.size()) << c.faces;
        for (const Vec3& n : box.normals)
            EXPECT_NE(std::find(c.normals.begin(), c.normals.end(), n), c.normals.end()) << c.faces;
        // Each face left is the full box's face, wound the same way.
        for (size_t t = 0; t < box.indices.size(); t += 3) {
            const Vec3 a = box.positions[box.indices[t]], b = box.positions[box.indices[t + 1]],
                       d = box.positions[box.indices[t + 2]];
            const Vec3 n = box.normals[box.indices[t]];
            EXPECT_GT(Vec3::Dot(Vec3::Cross(b - a, d - a), n), 0) << c.faces;
            EXPECT_FLOAT_EQ(std::fabs(Vec3::Dot(a, n)),
                            std::fabs(n.x) * 1 + std::fabs(n.y) * 0.5f + std::fabs(n.z) * 1.5f);
        }
    }
}

TEST(Mesh, AppendMovesPartsAndKeepsThemFacingOut) {
    Mesh car;
    car.Append(MeshBuilder::Box({2, 1, 4}), Mat4::TRS({0, 0.5f, 0}, {}, Vec3::One()), Color(1, 0, 0));
    const size_t bodyVerts = car.vertexCount();
    car.Append(MeshBuilder::Cylinder(0.4f, 0.3f, 8), Mat4::TRS({1, 0.4f, 1.5f}, Quat::Euler(0, 0, 90), Vec3::One()));
    ASSERT_TRUE(car.IsValid());
    EXPECT_EQ(car.triangleCount(), 12u + 28u);
    EXPECT_EQ(car.colors.front(), Color(1, 0, 0));
    EXPECT_EQ(car.colors.back(), Color::White());  // the part's own colour
    Vec3 lo, hi;
    car.Bounds(lo, hi);
    EXPECT_NEAR(lo.y, 0, 1e-5f);
    EXPECT_NEAR(hi.x, 1.15f, 1e-5f);  // wheel axis along x after the turn
    // Indices of the second part point at its own vertices.
    for (size_t i = 36; i < car.indices.size(); ++i) EXPECT_GE(car.indices[i], bodyVerts);

    // Mirrored and non-uniformly scaled parts still face outwards.
    for (Vec3 scale : {Vec3{-1, 1, 1}, Vec3{3, 0.5f, 1}, Vec3{-2, -1, 1}}) {
        Mesh m;
        m.Append(MeshBuilder::Sphere(1, 6, 8), Mat4::TRS({}, Quat::Euler(10, 20, 30), scale));
        ExpectOutwardFaces(m, "transformed sphere");
    }
}

TEST(Mesh, IdentityAndVersionTellTheRendererWhenToUpload) {
    Mesh a = MeshBuilder::Box({1, 1, 1});
    const Mesh b = a;
    EXPECT_NE(a.id(), b.id());
    const uint32_t v = a.version();
    a.positions[0].x += 1;
    a.MarkChanged();
    EXPECT_NE(a.version(), v);
    Mesh broken = b;
    broken.indices.push_back(0);
    EXPECT_FALSE(broken.IsValid());
    broken.indices.insert(broken.indices.end(), {0, 500});
    EXPECT_FALSE(broken.IsValid());
}

}  // namespace
}  // namespace engine
