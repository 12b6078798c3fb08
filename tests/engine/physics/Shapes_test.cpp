#include <gtest/gtest.h>

#include <string>

#include "engine/Math.h"
#include "engine/physics/Shapes.h"

using namespace engine;

namespace {

OrientedBox Box(Vec3 center, Vec3 size, Quat rotation = Quat::Identity()) {
    OrientedBox b;
    b.center = center;
    b.axis[0] = rotation * Vec3::Right();
    b.axis[1] = rotation * Vec3::Up();
    b.axis[2] = rotation * Vec3::Forward();
    b.half = size * 0.5f;
    return b;
}

struct BoxCase {
    const char* name;
    OrientedBox a, b;
    bool overlap;
};

TEST(ShapesTest, BoxPairsOverlapExactlyWhenTheyShareVolume) {
    const Vec3 unit = Vec3::One();
    const BoxCase cases[] = {
        {"same place", Box({0, 0, 0}, unit), Box({0, 0, 0}, unit), true},
        {"a hair apart on x", Box({0, 0, 0}, unit), Box({1.001f, 0, 0}, unit), false},
        {"touching faces", Box({0, 0, 0}, unit), Box({1, 0, 0}, unit), false},
        {"a hair inside", Box({0, 0, 0}, unit), Box({0.999f, 0, 0}, unit), true},
        // Turned 45 degrees, the corner reaches 0.707 out: bounds overlap, the shapes just do too.
        {"turned corner reaches in", Box({0, 0, 0}, unit), Box({1.2f, 0, 0}, unit, Quat::Euler(0, 45, 0)), true},
        {"turned corner falls short", Box({0, 0, 0}, unit), Box({1.25f, 0, 0}, unit, Quat::Euler(0, 45, 0)), false},
        // Two edges crossing at right angles 0.036 apart: only their cross product separates them.
        {"edge axis separates", Box({0, 0, 0}, unit, Quat::Euler(45, 0, 0)),
         Box({0, 1.45f, 0}, unit, Quat::Euler(0, 0, 45)), false},
        {"long thin box through a flat one", Box({0, 0, 0}, {4, 0.2f, 4}), Box({0, 0, 0}, {0.2f, 3, 0.2f}), true},
    };
    for (const BoxCase& c : cases) {
        EXPECT_EQ(Overlap(c.a, c.b), c.overlap) << c.name;
        EXPECT_EQ(Overlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
        ContactManifold m;
        EXPECT_EQ(Overlap(c.a, c.b, &m), c.overlap) << c.name << " (with manifold)";
        if (c.overlap) {
            EXPECT_GT(m.count, 0) << c.name;
            EXPECT_GT(m.depth, 0) << c.name;
        }
    }
}

TEST(ShapesTest, BoxOnBoxContactIsTheOverlappedFaceArea) {
    // A 2 x 1 x 4 car sunk 0.1 into a wide slab: the middle and four corners, normal up, depth 0.1.
    const OrientedBox slab = Box({0, -0.5f, 0}, {20, 1, 20});
    const OrientedBox car = Box({3, 0.4f, 5}, {2, 1, 4});
    ContactManifold m;
    ASSERT_TRUE(Overlap(slab, car, &m));
    EXPECT_NEAR(m.normal.y, 1, 1e-5f);
    EXPECT_NEAR(m.depth, 0.1f, 1e-5f);
    ASSERT_EQ(m.count, 5);
    EXPECT_NEAR(m.points[0].x, 3, 1e-5f);
    EXPECT_NEAR(m.points[0].z, 5, 1e-5f);
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (int i = 0; i < m.count; ++i) {
        EXPECT_NEAR(m.points[i].y, -0.05f, 1e-5f) << "halfway into the overlap";
        minX = std::min(minX, m.points[i].x);
        maxX = std::max(maxX, m.points[i].x);
        minZ = std::min(minZ, m.points[i].z);
        maxZ = std::max(maxZ, m.points[i].z);
    }
    EXPECT_NEAR(minX, 2, 1e-5f);
    EXPECT_NEAR(maxX, 4, 1e-5f);
    EXPECT_NEAR(minZ, 3, 1e-5f);
    EXPECT_NEAR(maxZ, 7, 1e-5f);

    // Seen from the other side the normal turns round.
    ContactManifold back;
    ASSERT_TRUE(Overlap(car, slab, &back));
    EXPECT_NEAR(back.normal.y, -1, 1e-5f);
    EXPECT_NEAR(back.depth, 0.1f, 1e-5f);
}

TEST(ShapesTest, NoseIntoAWallIsClippedToTheWall) {
    // The car's front pokes 0.3 into a 1 m wide post: the contact lies within the post's width.
    const OrientedBox car = Box({0, 0.5f, 0}, {2, 1, 4});
    const OrientedBox post = Box({0, 0.5f, 2.2f}, {1, 3, 0.5f});
    ContactManifold m;
    ASSERT_TRUE(Overlap(car, post, &m));
    EXPECT_NEAR(m.normal.z, 1, 1e-5f);
    EXPECT_NEAR(m.depth, 0.05f, 1e-5f);
    ASSERT_GT(m.count, 0);
    // The patch spans x -0.5..0.5 and y 0..1: its middle comes first.
    EXPECT_NEAR(m.points[0].x, 0, 1e-5f);
    EXPECT_NEAR(m.points[0].y, 0.5f, 1e-5f);
    EXPECT_EQ(m.count, 5);
    for (int i = 0; i < m.count; ++i) {
        EXPECT_LE(std::fabs(m.points[i].x), 0.5f + 1e-5f);
        EXPECT_GE(m.points[i].y, -1e-5f);
        EXPECT_LE(m.points[i].y, 1 + 1e-5f);
        EXPECT_NEAR(m.points[i].z, 1.975f, 1e-4f);
    }
}

TEST(ShapesTest, CrossedEdgesMeetAtTheirClosestPoints) {
    // Two unit boxes turned so that only an edge of each reaches the other, crossing at right angles.
    const OrientedBox a = Box({0, 0, 0}, Vec3::One(), Quat::Euler(45, 0, 0));
    const OrientedBox b = Box({0, 1.35f, 0}, Vec3::One(), Quat::Euler(0, 0, 45));
    ContactManifold m;
    ASSERT_TRUE(Overlap(a, b, &m));
    ASSERT_EQ(m.count, 1);
    EXPECT_NEAR(m.normal.y, 1, 1e-4f);
    EXPECT_NEAR(m.depth, 2 * 0.70710678f - 1.35f, 1e-4f);
    EXPECT_NEAR(m.points[0].x, 0, 1e-4f);
    EXPECT_NEAR(m.points[0].y, 1.35f / 2, 1e-4f);
    EXPECT_NEAR(m.points[0].z, 0, 1e-4f);
}

TEST(ShapesTest, SpheresAgainstBoxesAndSpheres) {
    const OrientedBox box = Box({0, 0, 0}, {2, 2, 2});
    ContactManifold m;
    EXPECT_FALSE(Overlap(SphereShape{{2, 0, 0}, 1}, box)) << "touching";
    ASSERT_TRUE(Overlap(SphereShape{{1.5f, 0, 0}, 1}, box, &m));
    EXPECT_NEAR(m.normal.x, -1, 1e-5f);
    EXPECT_NEAR(m.depth, 0.5f, 1e-5f);
    EXPECT_NEAR(m.points[0].x, 1, 1e-5f);
    // Near a corner the bounds overlap but the sphere does not reach the box.
    EXPECT_FALSE(Overlap(SphereShape{{1.8f, 1.8f, 0}, 1}, box));
    // The centre inside: out through the nearest face.
    ASSERT_TRUE(Overlap(SphereShape{{0, 0.8f, 0}, 0.5f}, box, &m));
    EXPECT_NEAR(m.normal.y, -1, 1e-5f);
    EXPECT_NEAR(m.depth, 0.7f, 1e-5f);

    EXPECT_FALSE(Overlap(SphereShape{{0, 0, 0}, 1}, SphereShape{{2, 0, 0}, 1}));
    ASSERT_TRUE(Overlap(SphereShape{{0, 0, 0}, 1}, SphereShape{{0, 0, 1.5f}, 1}, &m));
    EXPECT_NEAR(m.normal.z, 1, 1e-5f);
    EXPECT_NEAR(m.depth, 0.5f, 1e-5f);
    EXPECT_NEAR(m.points[0].z, 0.75f, 1e-5f);
}

}  // namespace
