#include "engine/render/FillGeometry.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

const Rect kRect{100, 200, 40, 20};  // not square: fractions are of the rect, not of a circle
const Rect kUv{0.5f, 0.25f, 0.25f, 0.5f};

bool Has(const FillGeometry::Polygon& p, Vec2 position, Vec2 uv) {
    for (int i = 0; i < p.count; ++i) {
        const auto& v = p.vertices[i];
        if ((v.position - position).Length() < 1e-3f && (v.uv - uv).Length() < 1e-5f) return true;
    }
    return false;
}

// A point given as a fraction of the rect, with its texture coordinate.
struct Frac {
    float fx, fy;
    Vec2 Pos() const { return {kRect.x + kRect.width * fx, kRect.y + kRect.height * fy}; }
    Vec2 Uv() const { return {kUv.x + kUv.width * fx, kUv.y + kUv.height * fy}; }
};

struct FillCase {
    FillMethod method;
    float amount;
    float areaFraction;
    std::vector<Frac> corners;  // points that must be vertices
};

class FillGeometryTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillGeometryTest, CoversExactlyTheFilledPart) {
    const FillCase& c = GetParam();
    const FillGeometry::Polygon p = FillGeometry::Make(c.method, kRect, kUv, c.amount);
    EXPECT_NEAR(p.Area(), c.areaFraction * kRect.width * kRect.height, 1e-2f);
    if (c.areaFraction == 0) {
        EXPECT_EQ(p.TriangleCount(), 0);
    }
    for (const Frac& f : c.corners) EXPECT_TRUE(Has(p, f.Pos(), f.Uv())) << f.fx << "," << f.fy;
    for (int i = 0; i < p.count; ++i) {  // never outside the rect
        EXPECT_GE(p.vertices[i].position.x, kRect.x - 1e-3f);
        EXPECT_LE(p.vertices[i].position.x, kRect.Right() + 1e-3f);
        EXPECT_GE(p.vertices[i].position.y, kRect.y - 1e-3f);
        EXPECT_LE(p.vertices[i].position.y, kRect.Bottom() + 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, FillGeometryTest,
    ::testing::Values(
        FillCase{FillMethod::Horizontal, 0, 0, {}},
        FillCase{FillMethod::Horizontal, 0.25f, 0.25f, {{0, 0}, {0.25f, 0}, {0.25f, 1}, {0, 1}}},
        FillCase{FillMethod::Horizontal, 0.5f, 0.5f, {{0, 0}, {0.5f, 0}, {0.5f, 1}, {0, 1}}},
        FillCase{FillMethod::Horizontal, 1, 1, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        FillCase{FillMethod::Horizontal, 7, 1, {{1, 1}}},  // clamped
        FillCase{FillMethod::Radial360, 0, 0, {}},
        // Clockwise from the top: a quarter ends at the middle of the right edge.
        FillCase{FillMethod::Radial360, 0.25f, 0.25f, {{0.5f, 0.5f}, {0.5f, 0}, {1, 0}, {1, 0.5f}}},
        FillCase{FillMethod::Radial360, 0.5f, 0.5f, {{0.5f, 0.5f}, {0.5f, 0}, {1, 0}, {1, 1}, {0.5f, 1}}},
        FillCase{FillMethod::Radial360, 0.125f, 0.125f, {{0.5f, 0}, {1, 0}}},
        FillCase{FillMethod::Radial360, 0.875f, 0.875f, {{0, 1}, {0, 0}}},
        FillCase{FillMethod::Radial360, 1, 1, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        FillCase{FillMethod::None, 0.1f, 1, {{0, 0}, {1, 1}}}));

TEST(FillGeometry, RadialPartsNeverOverlapSoTheyAddUp) {
    // The fan's triangles all turn the same way: no folded or overlapping piece.
    for (float a : {0.1f, 0.3f, 0.6f, 0.9f}) {
        const FillGeometry::Polygon p = FillGeometry::Radial360(kRect, kUv, a);
        for (int i = 1; i + 1 < p.count; ++i) {
            const Vec2 o = p.vertices[0].position, q = p.vertices[i].position, s = p.vertices[i + 1].position;
            EXPECT_GE((q.x - o.x) * (s.y - o.y) - (s.x - o.x) * (q.y - o.y), -1e-4f) << a;
        }
    }
}

}  // namespace
}  // namespace engine
