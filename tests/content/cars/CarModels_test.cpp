#include "content/cars/CarModels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "content/cars/CarDesign.h"
#include "engine/render/MeshBuilder.h"

namespace content {
namespace {

using engine::Bitmap;
using engine::Color;
using engine::Mesh;
using engine::Rgba8;
using engine::Vec3;

bool Near(Color a, Color b, float tolerance = 0.02f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

bool MeshHasColor(const Mesh& m, Color c) {
    for (const Color& v : m.colors)
        if (Near(v, c, 0.001f)) return true;
    return false;
}

// Opaque pixels close to the colour, as a share of the picture's opaque pixels.
float ShareOfColor(const Bitmap& b, Color c, float tolerance) {
    int hits = 0, opaque = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            const Rgba8 p = b.At(x, y);
            if (p.a < 250) continue;
            ++opaque;
            if (Near(p.ToColor(), c, tolerance)) ++hits;
        }
    return opaque ? static_cast<float>(hits) / static_cast<float>(opaque) : 0.0f;
}

TEST(CarModels, EveryModelIsOneSoundMeshWithinTheTriangleBudget) {
    for (int model = 0; model < CarModels::kModelCount; ++model) {
        SCOPED_TRACE(model);
        const Mesh m = CarModels::BuildCarMesh(model);
        ASSERT_TRUE(m.IsValid());
        EXPECT_GT(m.triangleCount(), 100u);
        EXPECT_LE(m.triangleCount(), 1500u);
        // Every face is wound to face the way its normals point (what the renderer culls by).
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            const uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
            const Vec3 face = Vec3::Cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
            if (face.Length() < 1e-7f) continue;
            const Vec3 normal = m.normals[a] + m.normals[b] + m.normals[c];
            ASSERT_GT(Vec3::Dot(face, normal), 0.0f) << "triangle " << i / 3;
        }
        // Standing on the ground, nose forward: headlights at +z, tail lights at -z.
        Vec3 mn, mx;
        m.Bounds(mn, mx);
        EXPECT_NEAR(mn.y, 0.0f, 0.03f);
        EXPECT_GT(mx.z, 1.5f);
        EXPECT_LT(mn.z, -1.5f);
        EXPECT_NEAR(mn.x, -mx.x, 1e-3f);
        const CarDesign d = CarDesign::For(model);
        float headlightZ = -10, taillightZ = 10, taillightMaxZ = -10;
        for (size_t v = 0; v < m.positions.size(); ++v) {
            if (Near(m.colors[v], d.headlight, 0.001f)) headlightZ = std::max(headlightZ, m.positions[v].z);
            if (Near(m.colors[v], d.taillight, 0.001f)) {
                taillightZ = std::min(taillightZ, m.positions[v].z);
                taillightMaxZ = std::max(taillightMaxZ, m.positions[v].z);
            }
        }
        EXPECT_GT(headlightZ, d.frontZ);
        EXPECT_LT(taillightZ, d.rearZ);
        EXPECT_LT(taillightMaxZ, 0.0f);
    }
}

TEST(CarModels, MeshesAreTheSameEveryTimeAndDifferBetweenModels) {
    std::set<std::tuple<float, float, float, float, float, float, size_t>> seen;
    for (int model = 0; model < CarModels::kModelCount; ++model) {
        SCOPED_TRACE(model);
        const Mesh a = CarModels::BuildCarMesh(model), b = CarModels::BuildCarMesh(model);
        EXPECT_EQ(a.positions, b.positions);
        EXPECT_EQ(a.colors, b.colors);
        EXPECT_EQ(a.indices, b.indices);
        const Color body = CarDesign::For(model).body;
        Vec3 mn, mx;
        a.Bounds(mn, mx);
        EXPECT_TRUE(seen.insert({mx.x, mx.y, mx.z, body.r, body.g, body.b, a.triangleCount()}).second);
    }
    EXPECT_THROW(CarModels::BuildCarMesh(-1), std::out_of_range);
    EXPECT_THROW(CarModels::BuildCarMesh(40), std::out_of_range);
}

// The far body and the behind body are seen from behind and above only: every face they leave
// out of a whole car shows its back (or its edge) to every eye within the cone, above the eye
// height, from their nearest distance on.
TEST(CarModels, TheFarAndBehindBodiesLeaveOutOnlyFacesAViewFromBehindNeverMeets) {
    constexpr float kCone = CarModels::kFarViewCone, kEyeHeight = CarModels::kFarMinEyeHeight;
    struct Case {
        const char* what;
        float nearest;
        std::vector<float> distances;  // of the eyes
    };
    const Case cases[] = {
        {"far", CarModels::kFarNearestEye, {CarModels::kFarNearestEye, 150, 330}},
        {"behind", CarModels::kBehindNearestEye, {CarModels::kBehindNearestEye, 30, 50, CarModels::kFarNearestEye}},
    };
    using Corners = std::tuple<float, float, float, float, float, float, float, float, float>;
    const auto corners = [](const Mesh& m, size_t i) {
        const Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
        return Corners{a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Eyes on a grid and around the cone's edge (where the car's own size counts most), those
        // within the cone and above the height, at each distance.
        std::vector<Vec3> eyes;
        const auto look = [&](Vec3 direction, float distance) {
            const Vec3 eye = direction.Normalized() * distance;
            if (-eye.z >= eye.Length() * std::cos(kCone * engine::kDeg2Rad) * 0.99999f && eye.y >= kEyeHeight)
                eyes.push_back(eye);
        };
        const float edge = std::sin(kCone * engine::kDeg2Rad), ahead = std::cos(kCone * engine::kDeg2Rad);
        for (float distance : c.distances) {
            for (float x = -1; x <= 1; x += 0.125f)
                for (float y : {0.1f, 0.3f, 0.6f}) look({x, y, -1}, distance);
            for (int turn = 0; turn < 72; ++turn) {
                const float a = static_cast<float>(turn) * 5 * engine::kDeg2Rad;
                look({edge * std::cos(a), edge * std::sin(a), -ahead}, distance);
            }
        }
        ASSERT_GT(eyes.size(), 50u);
        for (int model : {0, 13, 27, 39}) {
            SCOPED_TRACE(model);
            const Mesh whole = CarModels::BuildCarMesh(model);
            const Mesh seen = CarModels::SeenFromBehind(whole, kCone, kEyeHeight, c.nearest);
            ASSERT_TRUE(seen.IsValid());
            std::set<Corners> kept;
            for (size_t i = 0; i + 2 < seen.indices.size(); i += 3) kept.insert(corners(seen, i));
            size_t dropped = 0;
            for (size_t i = 0; i + 2 < whole.indices.size(); i += 3) {
                if (kept.count(corners(whole, i))) continue;
                ++dropped;
                const Vec3 a = whole.positions[whole.indices[i]], b = whole.positions[whole.indices[i + 1]],
                           c2 = whole.positions[whole.indices[i + 2]];
                const Vec3 n = Vec3::Cross(b - a, c2 - a).Normalized();
                for (const Vec3& eye : eyes)
                    for (const Vec3& p : {a, b, c2})
                        ASSERT_LE(Vec3::Dot(n, (eye - p).Normalized()), 1e-4f)
                            << "triangle " << i / 3 << " faces the eye at " << eye.x << " " << eye.y << " " << eye.z;
            }
            // The fronts and the bottoms: a good part of a car.
            EXPECT_GT(dropped * 6, whole.triangleCount());
            EXPECT_EQ(seen.triangleCount() + dropped, whole.triangleCount());
        }
    }
    for (int model : {0, 39}) {
        // The behind body: the whole car seen from its nearest distance on.
        const Mesh behind = CarModels::BuildBehindCarMesh(model);
        EXPECT_EQ(
            behind.triangleCount(),
            CarModels::SeenFromBehind(CarModels::BuildCarMesh(model), kCone, kEyeHeight, CarModels::kBehindNearestEye)
                .triangleCount());
        // The far body: the far view of the car with plain wheels.
        const Mesh far = CarModels::BuildFarCarMesh(model);
        ASSERT_TRUE(far.IsValid());
        EXPECT_LT(far.triangleCount() * 10, CarModels::BuildCarMesh(model).triangleCount() * 6);
    }
}

// A face off to one side turns the view a little: one that an eye on the cone's edge sees from the
// front at the nearest distance stays, though its normal is turned further forward than the cone.
TEST(CarModels, SeenFromBehindKeepsWhatTheCarsOwnSizeBringsIntoView) {
    constexpr float kCone = CarModels::kFarViewCone, kEyeHeight = CarModels::kFarMinEyeHeight;
    for (float nearest : {CarModels::kBehindNearestEye, CarModels::kFarNearestEye}) {
        SCOPED_TRACE(nearest);
        const float c = kCone * engine::kDeg2Rad;
        const Vec3 eye = Vec3{std::sin(c), 0, -std::cos(c)} * nearest + Vec3{0, kEyeHeight, 0};
        const Vec3 at{-3, kEyeHeight, 0};  // a door's width off the middle
        // The face's normal: in the ground's plane, nearly at right angles to the view, towards it.
        const Vec3 view = (eye - at).Normalized();
        const float turn = 89.5f * engine::kDeg2Rad;
        const Vec3 side{-view.z, 0, view.x};  // the view turned a quarter, towards +z
        const Vec3 n = (view * std::cos(turn) + side * std::sin(turn)).Normalized();
        ASSERT_GT(n.z, std::sin(c));  // turned further forward than the cone
        ASSERT_GT(Vec3::Dot(n, eye - at), 0);
        // A small triangle there, wound to face n.
        const Vec3 u = Vec3::Cross(n, Vec3::Up()).Normalized() * 0.1f, v = Vec3::Up() * 0.1f;
        Mesh face;
        face.positions = {at, at + u, at + v};
        face.indices = {0, 1, 2};
        if (Vec3::Dot(Vec3::Cross(u, v), n) < 0) face.indices = {0, 2, 1};
        EXPECT_EQ(CarModels::SeenFromBehind(face, kCone, kEyeHeight, nearest).triangleCount(), 1u);
    }
}

// A mesh may leave out its normals and colours (up and white): what is kept leaves them out too.
TEST(CarModels, SeenFromBehindKeepsAMeshWithoutNormalsOrColoursSound) {
    Mesh box = engine::MeshBuilder::Box({2, 1, 4});
    box.normals.clear();
    box.colors.clear();
    const Mesh seen = CarModels::SeenFromBehind(box, CarModels::kFarViewCone, CarModels::kFarMinEyeHeight);
    ASSERT_TRUE(seen.IsValid());
    EXPECT_TRUE(seen.normals.empty());
    EXPECT_TRUE(seen.colors.empty());
    EXPECT_EQ(seen.triangleCount(), 8u);  // the front and the bottom go
}

TEST(CarModels, TheTokenShowsTheSameCarOnATransparentSquare) {
    for (int model = 0; model < CarModels::kModelCount; ++model) {
        SCOPED_TRACE(model);
        const int size = 192;
        const Bitmap token = CarModels::BuildCarToken(model, size);
        ASSERT_EQ(token.width(), size);
        ASSERT_EQ(token.height(), size);
        for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) EXPECT_EQ(token.At(x, y).a, 0);
        EXPECT_EQ(token.At(size / 2, size / 2).a, 255);
        // The paint of the 3D model covers a good part of the picture, the stripe shows in both.
        const CarDesign d = CarDesign::For(model);
        const Mesh mesh = CarModels::BuildCarMesh(model);
        EXPECT_TRUE(MeshHasColor(mesh, d.body));
        EXPECT_GT(ShareOfColor(token, d.body, 0.13f), 0.2f);
        if (!d.stripeProfile.empty()) {
            EXPECT_TRUE(MeshHasColor(mesh, d.accent));
            EXPECT_GT(ShareOfColor(token, d.accent, 0.02f), 0.01f);
        }
    }
}

// What a car carries beyond its bare shape.
int Details(const CarDesign& d) {
    return !d.stripeProfile.empty() + d.topStripes + d.chrome + static_cast<int>(d.spoiler) + d.exhausts + d.hoodScoop +
           d.roofLights + d.roundel + d.sideSkirts + d.underglow + d.lightBar + !d.finProfile.empty() + (d.rimSpokes > 0) +
           (d.rimSpokes >= 10);
}

TEST(CarModels, LaterTiersAreLongerLowerAndOnBiggerWheelsWithMoreDetail) {
    for (int family = 0; family < 8; ++family)
        for (int tier = 1; tier < CarDesign::kTiers; ++tier) {
            const int model = family * CarDesign::kTiers + tier;
            SCOPED_TRACE(model);
            const CarDesign a = CarDesign::For(model - 1), b = CarDesign::For(model);
            EXPECT_GT(b.frontZ - b.rearZ, a.frontZ - a.rearZ);
            EXPECT_LT(b.roofY, a.roofY);
            EXPECT_GT(b.wheelRadius, a.wheelRadius);
            EXPECT_GT(Details(b), Details(a));
        }
    // A family's first car has at least the details of the first car of the family before.
    for (int family = 1; family < 8; ++family)
        EXPECT_GE(Details(CarDesign::For(family * CarDesign::kTiers)), Details(CarDesign::For((family - 1) * CarDesign::kTiers)))
            << family;
}

// The frame shows the family, the pips the tier: going up the models, the frame's colour never
// steps back to an earlier family's.
TEST(CarModels, TheFramedPicturesFrameRisesWithTheModel) {
    const int size = 128;
    std::vector<Color> families;
    for (int model = 0; model < CarDesign::kModelCount; ++model) {
        SCOPED_TRACE(model);
        const Bitmap framed = CarModels::BuildCarFramed(model, size);
        ASSERT_EQ(framed.width(), size);
        EXPECT_EQ(framed.At(0, 0).a, 0);  // rounded corners
        EXPECT_EQ(framed.At(size / 2, size / 2).a, 255);
        // The frame band at the middle of the left edge.
        const Rgba8 frame = framed.At(2, size / 2);
        EXPECT_EQ(frame.a, 255);
        EXPECT_TRUE(Near(frame.ToColor(), CarModels::FrameColor(model), 0.15f));
        if (model % CarDesign::kTiers == 0) {
            families.push_back(frame.ToColor());
        } else {
            EXPECT_TRUE(Near(frame.ToColor(), families.back(), 0.02f)) << "one frame for a family";
        }
    }
    ASSERT_EQ(families.size(), 8u);
    for (size_t a = 0; a < families.size(); ++a)
        for (size_t b = a + 1; b < families.size(); ++b)
            EXPECT_FALSE(Near(families[a], families[b], 0.1f)) << "families " << a << " and " << b << " share a frame";
}

// The garage's turntable holds every car whole: the long late models are shown smaller, the
// short early ones at their size.
TEST(CarModels, EveryShowCarFitsTheStand) {
    for (int model = 0; model < CarDesign::kModelCount; ++model) {
        SCOPED_TRACE(model);
        const Mesh shown = CarModels::BuildShowCarMesh(model);
        float zMin = 1e9f, zMax = -1e9f;
        for (const Vec3& p : shown.positions) {
            zMin = std::min(zMin, p.z);
            zMax = std::max(zMax, p.z);
        }
        EXPECT_LE(zMax - zMin, CarModels::kShowStandLength + 0.05f);
        const CarDesign d = CarDesign::For(model);
        if (d.frontZ - d.rearZ < CarModels::kShowStandLength - 0.3f) {
            EXPECT_EQ(CarModels::ShowScale(model), 1.0f);
        }
    }
    EXPECT_LT(CarModels::ShowScale(CarDesign::kModelCount - 1), 0.9f);
}

// A board token shows a late model about as tall as an early one instead of a thin strip.
TEST(CarModels, LongCarsAreNoSliversOnTheirToken) {
    const auto opaqueRows = [](const Bitmap& b) {
        int rows = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                if (b.At(x, y).a > 128) {
                    ++rows;
                    break;
                }
        return rows;
    };
    const int first = opaqueRows(CarModels::BuildCarToken(0, 256));
    for (int model : {29, 34, 39}) {
        SCOPED_TRACE(model);
        EXPECT_GE(opaqueRows(CarModels::BuildCarToken(model, 256)), first * 0.85);
    }
}

}  // namespace
}  // namespace content
