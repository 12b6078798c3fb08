/*
 * Builds two renderings of a CarDesign: 3D meshes and side-view pictures. On the mesh side
 * BuildMesh extrudes the design's convex profiles and lets the Add functions append boxes,
 * cylinders and plates through MeshParts; SeenFromBehind can then strip faces that a following eye
 * cannot see. On the picture side Extent measures the car, MakeView turns that into a
 * metres-to-pixels mapping, and DrawCar paints back to front onto a VectorCanvas. The two sides
 * share little beyond the design itself, so many offsets appear in both, and a part moved in one
 * has to be moved in the other.
 */
#include "content/cars/CarModels.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/cars/CarDesign.h"
#include "content/cars/ConvexPolygon.h"
#include "content/pictures/VectorCanvas.h"
#include "engine/render/MeshBuilder.h"

namespace content {

using engine::Bitmap;
using engine::Color;
using engine::Mat4;
using engine::Mesh;
using engine::MeshBuilder;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

namespace {

using Spoiler = CarDesign::Spoiler;

// Capping at 1 lets callers brighten with k above 1 without leaving the colour range; alpha passes
// through unchanged.
Color Scale(Color c, float k) { return {std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f), c.a}; }

// ---- 3D -------------------------------------------------------------------------------------

// A triangle whose front faces `outward` (the winding rule of MeshBuilder).
void Triangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c, Vec3 outward) {
    const Vec3 pa = m.positions[a], pb = m.positions[b], pc = m.positions[c];
    // The winding is taken from the corner positions, so callers may pass the corners in either
    // order as long as `outward` is right.
    if (Vec3::Dot(Vec3::Cross(pb - pa, pc - pa), outward) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Pushes to the three arrays together, which keeps one normal and one colour per position;
// SeenFromBehind drops an array whose length differs.
uint32_t Vertex(Mesh& m, Vec3 p, Vec3 n, Color c) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.colors.push_back(c);
    return static_cast<uint32_t>(m.positions.size() - 1);
}

// A convex side profile (z, y), counter-clockwise, given thickness from -halfWidth to +halfWidth.
Mesh Extrude(const std::vector<Vec2>& profile, float halfWidth, Color color) {
    Mesh m;
    const size_t n = profile.size();
    // Fewer than three points enclose no area. AddCabin passes windowProfile without testing it
    // and relies on this empty result.
    if (n < 3) return m;
    // The two flanks. A profile point (z, y) becomes (x, y, z) with x at the side, and a fan from
    // the first point fills the outline, which only works because the profile is convex.
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 normal{side, 0, 0};
        std::vector<uint32_t> ring;
        for (const Vec2& p : profile) ring.push_back(Vertex(m, {side * halfWidth, p.y, p.x}, normal, color));
        for (size_t i = 1; i + 1 < n; ++i) Triangle(m, ring[0], ring[i], ring[i + 1], normal);
    }
    // The walls between the flanks. Four new vertices per edge, shared with neither the flanks nor
    // the next wall, give a flat normal and so hard edges.
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = profile[i], b = profile[(i + 1) % n], e = b - a;
        const float len = e.Length();
        // Repeated points would make the division by len below blow up.
        if (len < 1e-5f) continue;
        // With a counter-clockwise outline this points out of the body: a bottom edge running
        // forward, e = (4, 0), gives (0, -1, 0), straight down.
        const Vec3 normal = Vec3{0, -e.x, e.y} / len;  // (e.y, -e.x) in (z, y)
        const uint32_t i0 = Vertex(m, {-halfWidth, a.y, a.x}, normal, color);
        const uint32_t i1 = Vertex(m, {halfWidth, a.y, a.x}, normal, color);
        const uint32_t i2 = Vertex(m, {halfWidth, b.y, b.x}, normal, color);
        const uint32_t i3 = Vertex(m, {-halfWidth, b.y, b.x}, normal, color);
        Triangle(m, i0, i1, i2, normal);
        Triangle(m, i0, i2, i3, normal);
    }
    return m;
}

// A transform that takes the local axes to x, y and z and the origin to `at`. The axes become
// columns; the bottom row is left as Mat4's default.
Mat4 Basis(Vec3 x, Vec3 y, Vec3 z, Vec3 at) {
    Mat4 m;
    const Vec3 axes[3] = {x, y, z};
    for (int c = 0; c < 3; ++c) {
        m(0, c) = axes[c].x;
        m(1, c) = axes[c].y;
        m(2, c) = axes[c].z;
    }
    m(0, 3) = at.x;
    m(1, 3) = at.y;
    m(2, 3) = at.z;
    return m;
}

// Appends coloured parts to one mesh, in the car's own space. It holds only a reference, so the
// mesh must outlive it.
class MeshParts {
public:
    explicit MeshParts(Mesh& mesh) : mesh_(mesh) {}

    void Box(Vec3 size, Vec3 at, Color c) { mesh_.Append(MeshBuilder::Box(size, c), Mat4::TRS(at, Quat{}, Vec3::One())); }
    void Profile(const std::vector<Vec2>& profile, float halfWidth, Color c) { mesh_.Append(Extrude(profile, halfWidth, c)); }
    // A cylinder whose axis runs along x (wheels, discs) or along z (exhausts, lamps).
    void CylinderX(float r, float length, int segments, Vec3 at, Color c) {
        // A quarter turn about the forward axis lays the upright cylinder across the car;
        // CylinderZ turns about the right axis instead to point it along the car.
        mesh_.Append(MeshBuilder::Cylinder(r, length, segments, c), Mat4::TRS(at, Quat::AngleAxis(90, Vec3::Forward()), Vec3::One()));
    }
    void CylinderZ(float r, float length, int segments, Vec3 at, Color c) {
        mesh_.Append(MeshBuilder::Cylinder(r, length, segments, c), Mat4::TRS(at, Quat::AngleAxis(90, Vec3::Right()), Vec3::One()));
    }
    // A thin plate lying on the profile edge a -> b (counter-clockwise, so outward is its left),
    // from fraction t0 to t1 of the edge, centred at x.
    void Plate(Vec2 a, Vec2 b, float t0, float t1, float x, float width, float thickness, Color c) {
        const Vec2 e = b - a;
        const float len = e.Length();
        // AddDetails counts on the range test: where the cabin reaches back to the end of the
        // deck, as on hatchbacks, the rear stripe has a start fraction of about 1 and drops out.
        if (len < 1e-4f || t1 <= t0) return;
        const Vec3 dir = Vec3{0, e.y, e.x} / len;
        const Vec3 out = Vec3{0, -e.x, e.y} / len;
        const Vec2 mid = a + e * ((t0 + t1) * 0.5f);
        // Lifted by half its thickness plus 4 mm, so that the underside clears the surface and
        // does not flicker against it. A 0.01 thick stripe is centred 9 mm out.
        const Vec3 at = Vec3{x, mid.y, mid.x} + out * (thickness * 0.5f + 0.004f);
        mesh_.Append(MeshBuilder::Box({width, thickness, len * (t1 - t0)}, c), Basis(Vec3::Right(), out, dir, at));
    }
    // A box whose local axes are x, y, z (unit, at right angles).
    void Oriented(Vec3 size, Vec3 x, Vec3 y, Vec3 z, Vec3 at, Color c) { mesh_.Append(MeshBuilder::Box(size, c), Basis(x, y, z, at)); }

private:
    Mesh& mesh_;
};

// `far`: for a car seen far away, fewer sides and no hub or spokes.
void AddWheels(MeshParts& parts, const CarDesign& d, bool far) {
    const Color spoke = Scale(d.rim, 0.62f);
    // Spokes as bars across the rim: three for six spokes or more, else two (a cross).
    const int bars = far ? 0 : d.rimSpokes >= 6 ? 3 : d.rimSpokes > 0 ? 2 : 0;
    for (float z : {d.frontAxleZ, d.rearAxleZ})
        for (float side : {-1.0f, 1.0f}) {
            const Vec3 centre{side * d.wheelX, d.wheelRadius, z};
            // Tyre, rim and hub are solid cylinders about one centre. Each narrower one is longer,
            // so it shows at both ends: the rim stands 1 cm out of the tyre, the hub 2.5 cm.
            parts.CylinderX(d.wheelRadius, d.wheelWidth, far ? 6 : 12, centre, d.tyre);
            parts.CylinderX(d.rimRadius, d.wheelWidth + 0.02f, far ? 6 : 10, centre, d.rim);
            if (!far) parts.CylinderX(d.rimRadius * 0.3f, d.wheelWidth + 0.05f, 6, centre, d.trim);
            for (int i = 0; i < bars; ++i) {
                // A bar crosses the whole rim and so makes two spokes; half a turn is shared out
                // among the bars. Three bars stand 60 degrees apart, two stand 90, all turned by
                // 0.3 radians.
                const float a = engine::kPi * static_cast<float>(i) / static_cast<float>(bars) + 0.3f;
                const Vec3 radial{0, std::cos(a), std::sin(a)}, tangent{0, -std::sin(a), std::cos(a)};
                // The bar is 2 cm thick and centred 1.2 cm outside the tyre, so it spans 0.2 to
                // 2.2 cm: in front of the rim's face at 1 cm and behind the hub's at 2.5 cm.
                const Vec3 at = centre + Vec3{side * (d.wheelWidth * 0.5f + 0.012f), 0, 0};
                parts.Oriented({0.02f, d.rimRadius * 1.7f, d.rimRadius * 0.22f}, Vec3::Right(), radial, tangent, at, spoke);
            }
        }
}

// Lamps sit just under the top of the nose, but never down in the bumper.
float LampY(const CarDesign& d) { return std::max(d.noseTopY - 0.09f, d.groundClearance + 0.2f); }

// Most boxes here are centred on the plane of the nose or tail, so half their depth is buried in
// the body and no gap can open. The bumpers' visible half, 7 cm, is the margin that Extent allows
// at both ends.
void AddLightsAndTrim(MeshParts& parts, const CarDesign& d) {
    const float hw = d.bodyHalfWidth;
    const float lampY = LampY(d), tailY = d.tailTopY - 0.1f;
    // The light bar replaces the lamps at the tail as well as those at the nose.
    if (d.lightBar) {
        parts.Box({hw * 1.7f, 0.05f, 0.05f}, {0, lampY + 0.03f, d.frontZ}, d.headlight);
        parts.Box({hw * 1.8f, 0.05f, 0.05f}, {0, tailY, d.rearZ}, d.taillight);
    } else {
        for (float side : {-1.0f, 1.0f}) {
            parts.Box({0.30f, 0.11f, 0.06f}, {side * (hw - 0.24f), lampY, d.frontZ}, d.headlight);
            parts.Box({0.30f, 0.11f, 0.06f}, {side * (hw - 0.22f), tailY, d.rearZ}, d.taillight);
        }
    }
    if (d.grille) parts.Box({hw * 0.9f, 0.12f, 0.05f}, {0, lampY - 0.01f, d.frontZ}, d.trim);
    const float bumperY = d.groundClearance + 0.07f;
    parts.Box({hw * 2 - 0.02f, 0.10f, 0.14f}, {0, bumperY, d.frontZ}, d.trim);
    parts.Box({hw * 2 - 0.02f, 0.10f, 0.14f}, {0, bumperY, d.rearZ}, d.trim);
    for (int i = 0; i < d.exhausts; ++i) {
        // A single pipe sits off centre at 0.35. More come in left and right pairs moving
        // outwards: four give -0.32, 0.32, -0.45 and 0.45.
        const float x = (d.exhausts == 1 ? 0.35f : (i % 2 ? 1.0f : -1.0f) * (0.32f + 0.13f * static_cast<float>(i / 2)));
        parts.CylinderZ(0.05f, 0.22f, 8, {x, d.groundClearance + 0.03f, d.rearZ - 0.05f}, d.chrome ? d.trim : Scale(d.trim, 1.4f));
    }
    if (d.sideSkirts) {
        // Fills the space between the wheels with 5 cm free at either end. The first supercar has
        // axles at 1.40 and -1.45 and a wheel radius of 0.36, giving 2.85 - 0.72 - 0.1 = 2.03.
        const float len = d.frontAxleZ - d.rearAxleZ - 2 * d.wheelRadius - 0.1f;
        parts.Box({hw * 2 + 0.04f, 0.08f, len}, {0, d.groundClearance + 0.03f, (d.frontAxleZ + d.rearAxleZ) * 0.5f},
                  Color::Hex(0x1A1A1A));
    }
    // A thin plate just above the ground, narrower and shorter than the body so that the car
    // overhangs it.
    if (d.underglow) parts.Box({hw * 1.8f, 0.01f, (d.frontZ - d.rearZ) * 0.8f}, {0, 0.02f, 0}, d.accent);
}

// Stands the spoiler 12 cm ahead of the deck's rear edge. Extent and DrawCar use the same 0.12,
// and Extent must keep up with any change in height or the picture's framing will be off.
void AddSpoiler(MeshParts& parts, const CarDesign& d) {
    if (d.spoiler == Spoiler::None) return;
    const float hw = d.bodyHalfWidth;
    const float z = d.deckRearZ + 0.12f, deck = d.BodyTopAt(z);
    if (d.spoiler == Spoiler::Lip) {
        parts.Box({hw * 2 - 0.1f, 0.05f, 0.18f}, {0, deck + 0.025f, z}, d.body);
        return;
    }
    const float h = d.spoilerHeight;
    // The posts rise from the deck to spoilerHeight, where the blade is centred on their tops.
    for (float side : {-1.0f, 1.0f}) parts.Box({0.05f, h, 0.08f}, {side * hw * 0.6f, deck + h * 0.5f, z}, d.trim);
    parts.Box({hw * 1.9f, 0.04f, 0.34f}, {0, deck + h, z - 0.04f}, d.spoiler == Spoiler::Tall ? d.accent : d.body);
    if (d.spoiler == Spoiler::Tall)
        for (float side : {-1.0f, 1.0f}) parts.Box({0.03f, 0.16f, 0.38f}, {side * hw * 0.95f, deck + h, z - 0.04f}, d.body);
}

void AddDetails(MeshParts& parts, const CarDesign& d) {
    const float hw = d.bodyHalfWidth;
    if (d.topStripes) {
        const Vec2 hood{d.hoodFrontZ, d.BodyTopAt(d.hoodFrontZ)}, deck{d.deckRearZ, d.BodyTopAt(d.deckRearZ)};
        const Vec2 nose{d.frontZ, d.noseTopY};
        const Vec2 roofFront{d.roofFrontZ, d.roofY}, roofRear{d.roofRearZ, d.roofY};
        const float span = hood.x - deck.x;
        // Where the cabin's ends fall on the line from hood to deck, counted from the hood because
        // Plate walks that way. For the first hypercar the hood is at 1.45 and the deck at -2.35,
        // so the cabin from 1.15 to -0.55 covers fractions 0.08 to 0.53; stripes are laid only
        // before and after it.
        const float tCabinFront = (hood.x - d.cabinFrontZ) / span, tCabinRear = (hood.x - d.cabinRearZ) / span;
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * 0.17f;
            parts.Plate(nose, hood, 0, 1, x, 0.16f, 0.01f, d.accent);
            parts.Plate(hood, deck, 0, tCabinFront, x, 0.16f, 0.01f, d.accent);
            parts.Plate(hood, deck, tCabinRear, 1, x, 0.16f, 0.01f, d.accent);
            parts.Plate(roofFront, roofRear, 0, 1, x, 0.16f, 0.01f, d.accent);
        }
    }
    if (d.hoodScoop) {
        // Halfway between the hood's front edge and the cabin. The box is sunk 1.5 cm, so 7.5 cm
        // shows, the height DrawCar uses.
        const float z = (d.hoodFrontZ + d.cabinFrontZ) * 0.5f;
        parts.Box({0.46f, 0.09f, 0.5f}, {0, d.BodyTopAt(z) + 0.03f, z}, Scale(d.body, 0.5f));
    }
    if (d.roofLights > 0) {
        const float z = d.roofFrontZ - 0.1f;
        parts.Box({hw * 1.3f, 0.05f, 0.08f}, {0, d.roofY + 0.03f, z}, Color::Hex(0x202020));
        for (int i = 0; i < d.roofLights; ++i) {
            // Spreads the lamps evenly about the centre line, 0.3 apart: three stand at -0.3, 0
            // and 0.3, four at -0.45, -0.15, 0.15 and 0.45.
            const float x = (static_cast<float>(i) - (d.roofLights - 1) * 0.5f) * 0.3f;
            parts.CylinderZ(0.07f, 0.08f, 8, {x, d.roofY + 0.12f, z + 0.02f}, d.headlight);
        }
    }
    if (d.roundel) {
        // One cylinder runs right through the car and shows as a disc on both flanks. The inner
        // one is slightly longer, so its colour stands in front of the white.
        const Vec3 at{0, (d.groundClearance + d.BodyTopAt(0)) * 0.5f + 0.02f, (d.cabinRearZ + d.cabinFrontZ) * 0.5f};
        parts.CylinderX(0.26f, hw * 2 + 0.02f, 12, at, Color::Hex(0xFFFFFF));
        parts.CylinderX(0.17f, hw * 2 + 0.03f, 12, at, d.accent);
    }
    if (d.pickupBed) {
        // One level plate is enough because the pickup's hood and deck have equal heights. On a
        // sloping top one end would sink into the body.
        const float z0 = d.rearZ + 0.08f, z1 = d.cabinRearZ - 0.04f;
        parts.Box({hw * 2 - 0.18f, 0.01f, z1 - z0}, {0, d.BodyTopAt((z0 + z1) * 0.5f) + 0.006f, (z0 + z1) * 0.5f},
                  Color::Hex(0x2B2B2B));
    }
    if (!d.finProfile.empty()) parts.Profile(d.finProfile, 0.025f, d.accent);
}

// Cabin, glass and pillar are solids through the car, each 1 cm wider per side than the one
// before. That puts the glass outside the paint and the pillar outside the glass without any faces
// sharing a plane.
void AddCabin(MeshParts& parts, const CarDesign& d) {
    parts.Profile(d.cabinProfile, d.cabinHalfWidth, d.body);
    parts.Profile(d.windowProfile, d.cabinHalfWidth + 0.01f, d.glass);
    if (!d.pillarProfile.empty()) parts.Profile(d.pillarProfile, d.cabinHalfWidth + 0.02f, d.body);
    // Windscreen and rear window lie on the cabin's sloped ends.
    const float baseY = d.cabinBaseY;
    // The points follow the cabin's outline counter-clockwise, up the front and down the rear.
    // Reversing a pair would turn Plate's outward direction into the cabin.
    const Vec2 frontBase{d.cabinFrontZ, baseY}, frontRoof{d.roofFrontZ, d.roofY};
    const Vec2 rearRoof{d.roofRearZ, d.roofY}, rearBase{d.cabinRearZ, baseY};
    const float glassWidth = d.cabinHalfWidth * 2 - 0.12f;
    // The front range counts from the base and the rear one from the roof, so 0.3 to 0.94 and 0.06
    // to 0.7 leave the same margins: 6 percent at the roof and 30 at the base.
    parts.Plate(frontBase, frontRoof, 0.3f, 0.94f, 0, glassWidth, 0.02f, d.glass);
    parts.Plate(rearRoof, rearBase, 0.06f, 0.7f, 0, glassWidth, 0.02f, d.glass);
}

// ---- pictures -------------------------------------------------------------------------------

// From profile space (z forward, y up, metres) to token pixels (nose to the right, y down).
// Long cars are drawn a little shorter than they are (zScale below scale), so that a late model
// is not a thin sliver beside a first one.
struct View {
    // Only positions along the car use zScale. Sizes given through L use the full scale, so wheels
    // and discs stay round on a shortened car while the distances between them shrink.
    float scale = 1, zScale = 1, centreX = 0, groundY = 0, midZ = 0;
    Vec2 P(Vec2 zy) const { return {centreX + (zy.x - midZ) * zScale, groundY - zy.y * scale}; }
    Vec2 P(float z, float y) const { return P(Vec2{z, y}); }
    float L(float metres) const { return metres * scale; }
    VectorShape Poly(const std::vector<Vec2>& profile) const {
        std::vector<Vec2> points;
        for (const Vec2& p : profile) points.push_back(P(p));
        return VectorShape::Polygon(std::move(points));
    }
    // A rectangle in profile space, rounded.
    VectorShape Rect(float z0, float y0, float z1, float y1, float radius) const {
        // The corners swap heights because pixel y runs downwards: the upper edge y1 belongs to
        // the first, top left point. Expects z0 < z1 and y0 < y1.
        return VectorShape::RoundedRect(P(z0, y1), P(z1, y0), L(radius));
    }
};

using Paint = VectorCanvas::Paint;

// How far the car reaches, in profile space, with everything fitted to it.
void Extent(const CarDesign& d, float& zMin, float& zMax, float& yMax) {
    // The margins follow what DrawCar paints: exhausts reach 0.14 behind the body, bumpers 0.07
    // beyond either end, and roof lamps just under 0.2 above the roof. A part drawn further out
    // would upset the centring here and the length in ShowScale.
    zMin = d.rearZ - (d.exhausts > 0 ? 0.14f : 0.07f);
    zMax = d.frontZ + 0.07f;
    yMax = std::max(d.roofY + (d.roofLights > 0 ? 0.2f : 0.0f), d.BodyTopAt(d.deckRearZ + 0.12f) + d.spoilerHeight + 0.1f);
}

// The longest a picture's car is drawn, as a multiple of its height.
constexpr float kMaxPictureAspect = 3.3f;

// Centres the car in a square of `size` pixels, within 95 percent of its width and 70 percent of
// its height.
View MakeView(const CarDesign& d, int size) {
    float zMin, zMax, yMax;
    Extent(d, zMin, zMax, yMax);
    View v;
    const float length = zMax - zMin;
    // Below 1 only for cars longer than 3.3 times their height. The first hypercar is 5.11 long
    // and 1.015 high, so it is drawn at 3.3 * 1.015 / 5.11 = 0.66 of its length.
    const float squash = std::min(1.0f, kMaxPictureAspect * yMax / length);
    // The same scale for every car up to a point, so the small first cars look small.
    const float span = std::max(length, 4.2f) * squash;
    // At size 100 that hypercar has a span of 3.35 and gets 95 / 3.35 = 28.4 pixels per metre
    // upwards, 18.6 along. The first hatchback is 3.54 long but counts as 4.2, so it gets 22.6 and
    // fills only 80 pixels.
    v.scale = std::min(0.95f * static_cast<float>(size) / span, 0.7f * static_cast<float>(size) / yMax);
    v.zScale = v.scale * squash;
    v.midZ = (zMin + zMax) * 0.5f;
    v.centreX = static_cast<float>(size) * 0.5f;
    // Half the car's height below the middle, which centres it vertically.
    v.groundY = static_cast<float>(size) * 0.5f + yMax * v.scale * 0.5f;
    return v;
}

// Unlike the mesh, this draws the design's full number of spokes.
void DrawWheel(VectorCanvas& c, const View& v, const CarDesign& d, float z) {
    const Vec2 centre = v.P(z, d.wheelRadius);
    c.Fill(VectorShape::Circle(centre, v.L(d.wheelRadius)), Paint::Solid(d.tyre));
    c.Fill(VectorShape::Ring(centre, v.L(d.wheelRadius * 0.93f), v.L(0.03f)), Paint::Solid(Scale(d.tyre, 2.2f)));
    const float rr = v.L(d.rimRadius);
    c.Fill(VectorShape::Circle(centre, rr), Paint::Vertical(Scale(d.rim, 1.2f), Scale(d.rim, 0.75f), centre.y - rr, centre.y + rr));
    const Color spoke = Scale(d.rim, 0.62f);
    std::vector<VectorShape> spokes;
    for (int i = 0; i < d.rimSpokes; ++i) {
        const float a = 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(d.rimSpokes) + 0.3f;
        const Vec2 dir{std::cos(a), std::sin(a)};
        // Spokes start under the hub's edge, which is painted over them afterwards. The 0.6 pixel
        // minimum keeps them from fading out in small pictures.
        spokes.push_back(VectorShape::Capsule(centre + dir * (rr * 0.3f), centre + dir * (rr * 0.85f), std::max(rr * 0.07f, 0.6f)));
    }
    if (!spokes.empty()) c.Fill(spokes, Paint::Solid(spoke));
    c.Fill(VectorShape::Circle(centre, rr * 0.3f), Paint::Solid(d.trim));
}

// Later fills cover earlier ones, so the order of the statements is the depth order. Parts behind
// the body come first, and the wheels come last, over arches, skirts and bumpers.
void DrawCar(VectorCanvas& c, const CarDesign& d, const View& v) {
    float zMin, zMax, yMax;
    Extent(d, zMin, zMax, yMax);
    // Shadow (or glow) on the ground.
    const Vec2 foot = v.P((zMin + zMax) * 0.5f, 0.0f);
    const Vec2 footRadii{v.L((zMax - zMin) * 0.5f), v.L(0.09f) + 1.5f};
    // Slightly larger than the dark shadow painted over it, so the glow shows as a coloured rim.
    if (d.underglow)
        c.Fill(VectorShape::Ellipse(foot, footRadii * 1.05f), Paint::Solid({d.accent.r, d.accent.g, d.accent.b, 0.7f}), v.L(0.18f));
    c.Fill(VectorShape::Ellipse(foot, footRadii), Paint::Solid({0, 0, 0, 0.35f}), v.L(0.12f));

    // Behind the body: exhaust tips, spoiler posts.
    if (d.exhausts > 0)
        c.Fill(v.Rect(d.rearZ - 0.14f, d.groundClearance - 0.01f, d.rearZ + 0.2f, d.groundClearance + 0.08f, 0.03f),
               Paint::Solid(d.chrome ? d.trim : Scale(d.trim, 1.4f)));
    // The posts begin 5 cm below the deck. The body, painted next, hides their feet, so no gap
    // shows where the deck slopes.
    const float wingZ = d.deckRearZ + 0.12f, deck = d.BodyTopAt(wingZ);
    if (d.spoiler == Spoiler::Wing || d.spoiler == Spoiler::Tall)
        c.Fill(v.Rect(wingZ - 0.03f, deck - 0.05f, wingZ + 0.03f, deck + d.spoilerHeight, 0.01f), Paint::Solid(d.trim));

    // Body, with its shading, stripe, arches and a highlight along the shoulder.
    const float topPx = v.P(0, d.roofY).y, groundPx = v.P(0, 0).y;
    // Body and fenders share one gradient, so an arch has the same shade as the flank at that
    // height.
    std::vector<VectorShape> shell{v.Poly(d.bodyProfile)};
    for (const auto& fender : d.fenders) shell.push_back(v.Poly(fender));
    c.Fill(shell, Paint::Vertical(Scale(d.body, 1.12f), d.bodyShade, v.P(0, d.BodyTopAt(0)).y, groundPx));
    if (!d.stripeProfile.empty()) c.Fill(v.Poly(d.stripeProfile), Paint::Solid(d.accent));
    const Vec2 shoulderA{d.deckRearZ + 0.1f, d.BodyTopAt(d.deckRearZ + 0.1f) - 0.05f};
    const Vec2 shoulderB{d.hoodFrontZ - 0.05f, d.BodyTopAt(d.hoodFrontZ - 0.05f) - 0.05f};
    c.Fill(VectorShape::Capsule(v.P(shoulderA), v.P(shoulderB), std::max(v.L(0.012f), 0.5f)), Paint::Solid({1, 1, 1, 0.35f}));
    // Painted after the side stripe, so the wells interrupt it at the wheels.
    for (const auto& well : d.wheelWells)
        if (!well.empty()) c.Fill(v.Poly(well), Paint::Solid(Scale(d.bodyShade, 0.35f)));

    // Cabin, windows and pillar.
    c.Fill(v.Poly(d.cabinProfile), Paint::Vertical(Scale(d.body, 1.15f), d.body, topPx, v.P(0, d.beltY).y));
    if (!d.windowProfile.empty())
        c.Fill(v.Poly(d.windowProfile), Paint::Vertical(Scale(d.glass, 2.4f), d.glass, topPx, v.P(0, d.beltY).y));
    // In body paint over the glass, which makes two windows out of one pane.
    if (!d.pillarProfile.empty()) c.Fill(v.Poly(d.pillarProfile), Paint::Solid(d.body));
    if (d.chrome) {
        // A bright belt line under the side windows.
        c.Fill(VectorShape::Capsule(v.P(d.cabinRearZ + 0.08f, d.beltY - 0.02f), v.P(d.cabinFrontZ - 0.08f, d.beltY - 0.02f),
                                    std::max(v.L(0.018f), 0.6f)),
               Paint::Solid(Scale(d.trim, 1.1f)));
    }
    if (d.topStripes) {
        // The stripes over hood, roof and deck, seen from the side as a band along the top.
        const float w = std::max(v.L(0.018f), 0.6f);
        // Samples the body's height only at the two ends and joins them with a straight line. That
        // follows the top because hood and deck lie on one straight edge of the profile.
        const auto along = [&](float z0, float z1) {
            c.Fill(VectorShape::Capsule(v.P(z0, d.BodyTopAt(z0) - 0.02f), v.P(z1, d.BodyTopAt(z1) - 0.02f), w),
                   Paint::Solid(d.accent));
        };
        along(d.cabinFrontZ + 0.05f, d.hoodFrontZ - 0.02f);
        along(d.deckRearZ + 0.02f, d.cabinRearZ - 0.05f);
        c.Fill(VectorShape::Capsule(v.P(d.roofRearZ + 0.05f, d.roofY - 0.02f), v.P(d.roofFrontZ - 0.05f, d.roofY - 0.02f), w),
               Paint::Solid(d.accent));
    }

    // On the body.
    if (d.spoiler == Spoiler::Lip) c.Fill(v.Rect(d.deckRearZ - 0.02f, deck - 0.02f, d.deckRearZ + 0.24f, deck + 0.05f, 0.02f), Paint::Solid(d.body));
    // The blade comes after the body, though its posts came before.
    if (d.spoiler == Spoiler::Wing || d.spoiler == Spoiler::Tall) {
        const Color wing = d.spoiler == Spoiler::Tall ? d.accent : d.body;
        c.Fill(v.Rect(wingZ - 0.24f, deck + d.spoilerHeight - 0.02f, wingZ + 0.14f, deck + d.spoilerHeight + 0.04f, 0.02f), Paint::Solid(wing));
        // Seen from the side, the end plate hides nearly the whole blade; at 0.9 opacity a little
        // of the accent colour still comes through.
        if (d.spoiler == Spoiler::Tall)
            c.Fill(v.Rect(wingZ - 0.23f, deck + d.spoilerHeight - 0.08f, wingZ + 0.15f, deck + d.spoilerHeight + 0.08f, 0.03f),
                   Paint::Solid({d.body.r, d.body.g, d.body.b, 0.9f}));
    }
    if (d.hoodScoop) {
        const float z = (d.hoodFrontZ + d.cabinFrontZ) * 0.5f, y = d.BodyTopAt(z);
        c.Fill(v.Rect(z - 0.25f, y - 0.02f, z + 0.25f, y + 0.075f, 0.03f), Paint::Solid(Scale(d.body, 0.5f)));
    }
    // A single lamp is drawn whatever the count, since from the side the row stands one behind the
    // other.
    if (d.roofLights > 0) {
        const float z = d.roofFrontZ - 0.1f;
        c.Fill(v.Rect(z - 0.06f, d.roofY, z + 0.06f, d.roofY + 0.06f, 0.01f), Paint::Solid(Color::Hex(0x202020)));
        c.Fill(VectorShape::Circle(v.P(z + 0.02f, d.roofY + 0.12f), v.L(0.075f)), Paint::Solid(d.headlight));
    }
    if (!d.finProfile.empty()) c.Fill(v.Poly(d.finProfile), Paint::Solid(d.accent));
    if (d.roundel) {
        const Vec2 at = v.P((d.cabinRearZ + d.cabinFrontZ) * 0.5f, (d.groundClearance + d.BodyTopAt(0)) * 0.5f + 0.02f);
        c.Fill(VectorShape::Circle(at, v.L(0.26f)), Paint::Solid(Color::White()));
        c.Fill(VectorShape::Circle(at, v.L(0.17f)), Paint::Solid(d.accent));
    }
    if (d.sideSkirts)
        c.Fill(v.Rect(d.rearAxleZ + d.wheelRadius + 0.05f, d.groundClearance - 0.01f, d.frontAxleZ - d.wheelRadius - 0.05f,
                      d.groundClearance + 0.07f, 0.02f),
               Paint::Solid(Color::Hex(0x1A1A1A)));

    // Lamps and bumpers at both ends.
    const float lampY = LampY(d), tailY = d.tailTopY - 0.1f;
    // With a light bar the lamp spans 2.5 cm below lampY to 5.5 above, ending at the same height
    // as the mesh's strip; otherwise it is 5.5 either way.
    const float lampH = d.lightBar ? 0.025f : 0.055f;
    c.Fill(v.Rect(d.frontZ - 0.1f, lampY - lampH, d.frontZ + 0.03f, lampY + lampH + (d.lightBar ? 0.03f : 0), 0.02f), Paint::Solid(d.headlight));
    c.Fill(v.Rect(d.rearZ - 0.03f, tailY - 0.055f, d.rearZ + 0.09f, tailY + 0.055f, 0.02f), Paint::Solid(d.taillight));
    const float bumperY = d.groundClearance + 0.07f;
    // The bumpers wrap 28 cm along the flank and end exactly at the 0.07 that Extent reserves.
    c.Fill(v.Rect(d.frontZ - 0.28f, bumperY - 0.05f, d.frontZ + 0.07f, bumperY + 0.05f, 0.04f), Paint::Solid(d.trim));
    c.Fill(v.Rect(d.rearZ - 0.07f, bumperY - 0.05f, d.rearZ + 0.28f, bumperY + 0.05f, 0.04f), Paint::Solid(d.trim));

    DrawWheel(c, v, d, d.rearAxleZ);
    DrawWheel(c, v, d, d.frontAxleZ);
}

}  // namespace

namespace {

// `far` changes only the wheels; the other parts are the same in both versions. A model outside 0
// to 39 throws in CarDesign::For before anything is built.
Mesh BuildMesh(int model, bool far) {
    const CarDesign d = CarDesign::For(model);
    Mesh mesh;
    MeshParts parts(mesh);
    parts.Profile(d.bodyProfile, d.bodyHalfWidth, d.body);
    // The fenders lie in the same plane as the body's flanks, which does not show because both
    // have the same paint. The wells need a different colour and so stand 6 mm further out.
    for (const auto& fender : d.fenders) parts.Profile(fender, d.bodyHalfWidth, d.body);
    for (const auto& well : d.wheelWells) parts.Profile(well, d.bodyHalfWidth + 0.006f, Scale(d.bodyShade, 0.35f));
    // The side stripe stands out of the flanks only: its ends stop short of the nose and tail
    // faces, which would otherwise lie in the same planes as the body's and flicker.
    if (!d.stripeProfile.empty())
        parts.Profile(ConvexPolygon::Band(d.stripeProfile, d.rearZ + 0.02f, d.frontZ - 0.02f, false), d.bodyHalfWidth + 0.006f,
                      d.accent);
    AddCabin(parts, d);
    AddLightsAndTrim(parts, d);
    AddSpoiler(parts, d);
    AddDetails(parts, d);
    AddWheels(parts, d, far);
    return mesh;
}

}  // namespace

Mesh CarModels::BuildCarMesh(int model) { return BuildMesh(model, false); }

// From within `cone` degrees of straight behind (-z), the faces turned more than 90 - cone - size
// degrees towards the front show their backs (size: the most a point of the mesh, no further than
// `radius` from its origin, turns the direction to an eye `nearestEye` away), and the flat bottoms
// lie below an eye that is higher than they are.
Mesh CarModels::SeenFromBehind(const Mesh& m, float cone, float eyeHeight, float nearestEye) {
    float radius = 0;
    for (const Vec3& p : m.positions) radius = std::max(radius, p.Length());
    // The lower bound on nearestEye avoids a division by zero, and the cap at 1 treats an eye
    // inside the car's sphere as 90 degrees, which turns the facing test off. With radius 2.5, an
    // eye 10 away and a cone of 20, size is 14.5 and faces with a normal z of 0.57 or more go.
    const float size = std::asin(std::min(1.0f, radius / std::max(nearestEye, 1e-3f))) * engine::kRad2Deg;
    // A normal's z at or beyond which a face is turned away; past 90 degrees none is (z <= 1 < 2).
    const float forward = cone + size >= 90 ? 2.0f : std::sin((cone + size) * engine::kDeg2Rad);
    Mesh out;
    const bool normals = m.normals.size() == m.positions.size(), colors = m.colors.size() == m.positions.size();
    // New index of a copied vertex, or -1 while it has not been copied. Shared vertices stay
    // shared, and those used only by dropped faces disappear.
    std::vector<int64_t> kept(m.positions.size(), -1);
    for (size_t k = 0; k + 2 < m.indices.size(); k += 3) {
        const Vec3 a = m.positions[m.indices[k]], b = m.positions[m.indices[k + 1]], c = m.positions[m.indices[k + 2]];
        // Taken from the winding, not from the stored normals, so a mesh without normals works
        // too. It depends on triangles being wound to face outwards, as Triangle ensures.
        const Vec3 n = Vec3::Cross(b - a, c - a).Normalized();
        const bool turnedForward = n.z >= forward;
        // Only faces pointing almost exactly down count. One leaning a little to the rear is kept,
        // because an eye far enough behind could see it even from above.
        const bool bottom = n.y <= -0.999999f && std::max({a.y, b.y, c.y}) < eyeHeight;
        if (turnedForward || bottom) continue;
        for (size_t j = k; j < k + 3; ++j) {
            const uint32_t v = m.indices[j];
            if (kept[v] < 0) {
                kept[v] = static_cast<int64_t>(out.positions.size());
                out.positions.push_back(m.positions[v]);
                if (normals) out.normals.push_back(m.normals[v]);  // a mesh may leave them out
                if (colors) out.colors.push_back(m.colors[v]);
            }
            out.indices.push_back(static_cast<uint32_t>(kept[v]));
        }
    }
    return out;
}

// The limits passed here are a promise by the caller: looked at from outside that cone, from lower
// down or from nearer, the car can show holes.
Mesh CarModels::BuildFarCarMesh(int model) {
    return SeenFromBehind(BuildMesh(model, true), kFarViewCone, kFarMinEyeHeight, kFarNearestEye);
}

// Keeps the detailed wheels and differs from the far mesh in its nearest eye distance; the nearer
// that is, the more side faces survive.
Mesh CarModels::BuildBehindCarMesh(int model) {
    return SeenFromBehind(BuildMesh(model, false), kFarViewCone, kFarMinEyeHeight, kBehindNearestEye);
}

Bitmap CarModels::BuildCarToken(int model, int size) {
    const CarDesign d = CarDesign::For(model);
    VectorCanvas canvas(size, size);
    // Skipped for size 0, where there is nothing to draw on. The design is made first, so an
    // invalid model throws even then.
    if (size > 0) DrawCar(canvas, d, MakeView(d, size));
    return canvas.ToBitmap();
}

Bitmap CarModels::BuildCarFramed(int model, int size) {
    const CarDesign d = CarDesign::For(model);
    VectorCanvas c(size, size);
    if (size <= 0) return c.ToBitmap();
    const float s = static_cast<float>(size);
    const Color frame = FrameColor(model);
    // Card: the frame in the family's colour, a light backdrop, a floor for the car to stand on.
    c.Fill(VectorShape::RoundedRect({0, 0}, {s, s}, s * 0.16f), Paint::Vertical(Scale(frame, 1.2f), Scale(frame, 0.8f), 0, s));
    const float inset = s * 0.05f;
    const Color back = Color::Lerp(frame, Color::White(), 0.78f);
    c.Fill(VectorShape::RoundedRect({inset, inset}, {s - inset, s - inset}, s * 0.12f),
           Paint::Vertical(back, Color::Lerp(frame, Color::White(), 0.45f), inset, s - inset));
    c.Fill(VectorShape::Ellipse({s * 0.5f, s * 0.66f}, {s * 0.4f, s * 0.08f}), Paint::Solid({1, 1, 1, 0.55f}), s * 0.04f);
    // The car's picture takes 86 percent of the card and sits slightly above the middle to leave
    // room for the pips. At size 256 it is 220 pixels wide, 18 from the left and 18 - 7 = 11 from
    // the top.
    const int tokenSize = static_cast<int>(std::lround(s * 0.86f));
    const int offset = (size - tokenSize) / 2;
    c.Draw(BuildCarToken(model, tokenSize), offset, offset - static_cast<int>(s * 0.03f));
    // Pips: one per tier within the family.
    const float pip = s * 0.035f, gap = s * 0.1f;
    std::vector<VectorShape> pips;
    // Tier 0 gets one pip and tier 4 five, centred as a row. At size 256 the gap is 25.6, so two
    // pips stand at 128 - 12.8 and 128 + 12.8.
    for (int i = 0; i <= d.tier; ++i)
        pips.push_back(VectorShape::Circle({s * 0.5f + (static_cast<float>(i) - d.tier * 0.5f) * gap, s * 0.86f}, pip));
    c.Fill(pips, Paint::Solid(Color::White()));
    // Reuses the white discs: the corner of a disc's box plus its radius gives back the centre,
    // and a smaller disc there leaves a white ring.
    for (VectorShape& p : pips) p = VectorShape::Circle({p.Min().x + pip, p.Min().y + pip}, pip * 0.62f);
    c.Fill(pips, Paint::Solid(Scale(frame, 0.9f)));
    return c.ToBitmap();
}

Color CarModels::FrameColor(int model) {
    // One colour per family, in the order of rarity a player knows: the frame never falls as the
    // model rises (within a family the pips count up).
    static constexpr std::array<unsigned, CarDesign::kModelCount / CarDesign::kTiers> kFamilyColors = {
        0x9AA5B1, 0x43B047, 0x17A2B8, 0x2F80ED, 0x9B51E0, 0xE0409A, 0xF2711C, 0xF2B900};
    // Clamped rather than thrown, unlike CarDesign::For: -3 gives the first family's colour and 99
    // the last's. Model 17 belongs to family 17 / 5 = 3.
    const int family = std::clamp(model, 0, CarDesign::kModelCount - 1) / CarDesign::kTiers;
    return Color::Hex(kFamilyColors[static_cast<size_t>(family)]);
}

// Shrinks a car longer than the stand to fit it and leaves shorter ones at full size. The length
// includes bumpers and exhausts, not just the body.
float CarModels::ShowScale(int model) {
    const CarDesign d = CarDesign::For(model);
    float zMin, zMax, yMax;
    Extent(d, zMin, zMax, yMax);
    return std::min(1.0f, kShowStandLength / (zMax - zMin));
}

// Scales evenly about the origin, which lies at ground level, so the wheels stay on the ground.
Mesh CarModels::BuildShowCarMesh(int model) {
    Mesh shown;
    const float k = ShowScale(model);
    shown.Append(BuildCarMesh(model), Mat4::TRS({}, Quat{}, Vec3{k, k, k}));
    return shown;
}

}  // namespace content
