#include "content/cars/CarDesign.h"

#include "content/cars/ConvexPolygon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace content {

using engine::Color;
using engine::Vec2;
using Poly = ConvexPolygon;

namespace {

// Paint, stripe and rims per model: muted and plain for the first cars, richer, brighter and
// metallic further up, gold and neon at the top.
constexpr std::array<CarDesign::Palette, CarDesign::kModelCount> kPalette = {{
    // hatchbacks
    {0xC9B99B, 0x8C7A5B, 0x6E737A},
    {0x9DB7CC, 0xFFFFFF, 0x70757C},
    {0x88C9A1, 0x2F7D5B, 0x9AA1A8},
    {0xEE8A66, 0xFFF1E0, 0xB9C0C7},
    {0xF5C518, 0x222222, 0xD5DADF},
    // saloons
    {0x7F95B5, 0x3B4E6B, 0xA7AEB5},
    {0x2E6DA4, 0xDCE6F0, 0xB5BCC3},
    {0x2A8C82, 0xF2F2F2, 0xC9CFD5},
    {0x8C1C33, 0xE8C170, 0xD9DEE3},
    {0x1B2A4A, 0xD4AF37, 0xD4AF37},
    // pickups
    {0x8A7A52, 0x4A3F28, 0x8E949A},
    {0x2E6B3F, 0xE9E2C8, 0xB0B7BE},
    {0xC4572A, 0x262626, 0xC9CFD5},
    {0x24509A, 0xF2F2F2, 0xD9DEE3},
    {0x141414, 0xE1B12C, 0xE1B12C},
    // muscle cars
    {0xB3362B, 0xF5F5F5, 0xC0C6CC},
    {0x1F5FB8, 0xFFFFFF, 0xD0D5DA},
    {0xF0A202, 0x111111, 0x1E1E1E},
    {0x0F8A4B, 0xF7E03C, 0xD9DEE3},
    {0x5B1A8C, 0xF2C14E, 0xF2C14E},
    // rally cars
    {0xF4F1EA, 0x1E5BD8, 0x9EA5AC},
    {0x1E5BD8, 0xF7D117, 0xF7D117},
    {0xE9561E, 0xFFFFFF, 0xFFFFFF},
    {0x178A3E, 0xF7D117, 0xC9CFD5},
    {0xCC1236, 0xFFFFFF, 0xE8C547},
    // sports cars
    {0xBFC5CC, 0xD7263D, 0x3A3F45},
    {0xFF6B00, 0x1A1A1A, 0x1A1A1A},
    {0x0096D6, 0xFFFFFF, 0xE0E4E8},
    {0xE10600, 0xFFD100, 0xFFD100},
    {0xFFD400, 0x111111, 0x111111},
    // supercars
    {0x6EDC1E, 0x111111, 0x222222},
    {0xFF2E7E, 0x1B1B1B, 0xE6E6E6},
    {0x00BFC8, 0xFF6A00, 0x2A2A2A},
    {0xD4AF37, 0x111111, 0x111111},
    {0x1A1A1A, 0xFF7A00, 0xFF7A00},
    // hypercars
    {0x3A0CA3, 0x4CC9F0, 0xE6E6E6},
    {0x0D0D0D, 0xE6B422, 0xE6B422},
    {0xE5E4E2, 0xD90429, 0x2B2D42},
    {0x00D9A5, 0x14213D, 0xF5F5F5},
    {0xE0001B, 0x0A0A0A, 0xF2C230},
}};

// The side view of a family's first tier.
struct Silhouette {
    float length, halfWidth, clearance;
    float noseTop, hood, deck, tailTop;  // heights
    float noseLength, tailLength;        // slope of the nose, rear overhang of the deck
    float cabinRear, cabinFront;         // cabin base, z
    float roofRear, roofFront, roofY;
    float wheelRadius, frontAxle, rearAxle;
    float stripeAt, stripeHeight;        // the side stripe: fraction up the flank, thickness
};

constexpr std::array<Silhouette, 8> kSilhouettes = {{
    // hatchback: short, tall, upright hatch
    {3.4f, 0.80f, 0.28f, 0.62f, 0.82f, 0.90f, 0.86f, 0.45f, 0.08f, -1.62f, 0.55f, -1.52f, -0.15f, 1.45f, 0.30f, 1.12f, -1.12f, 0.45f, 0.10f},
    // saloon: three boxes
    {4.3f, 0.88f, 0.26f, 0.62f, 0.84f, 0.86f, 0.80f, 0.55f, 0.35f, -1.05f, 0.85f, -0.65f, 0.20f, 1.40f, 0.32f, 1.35f, -1.35f, 0.45f, 0.10f},
    // pickup: high, square cab, open bed
    {4.7f, 0.95f, 0.45f, 0.95f, 1.18f, 1.18f, 1.12f, 0.35f, 0.05f, -0.45f, 0.95f, -0.38f, 0.45f, 1.90f, 0.44f, 1.55f, -1.45f, 0.40f, 0.12f},
    // muscle: long hood, fastback
    {4.6f, 0.93f, 0.24f, 0.66f, 0.88f, 0.92f, 0.88f, 0.35f, 0.20f, -1.45f, 0.30f, -0.95f, -0.25f, 1.30f, 0.34f, 1.45f, -1.40f, 0.50f, 0.11f},
    // rally: raised hatch
    {4.0f, 0.90f, 0.40f, 0.80f, 1.02f, 1.05f, 1.00f, 0.45f, 0.12f, -1.40f, 0.65f, -1.25f, 0.05f, 1.62f, 0.38f, 1.25f, -1.25f, 0.35f, 0.18f},
    // sports: low coupe
    {4.3f, 0.92f, 0.18f, 0.45f, 0.68f, 0.78f, 0.74f, 0.70f, 0.25f, -1.20f, 0.55f, -0.70f, -0.10f, 1.14f, 0.34f, 1.40f, -1.35f, 0.50f, 0.10f},
    // supercar: wedge, cabin forward
    {4.6f, 1.00f, 0.14f, 0.40f, 0.64f, 0.80f, 0.78f, 0.85f, 0.15f, -0.80f, 0.95f, -0.35f, 0.30f, 1.08f, 0.36f, 1.40f, -1.45f, 0.55f, 0.09f},
    // hypercar: long, flat, bubble cabin
    {4.9f, 1.03f, 0.10f, 0.34f, 0.60f, 0.76f, 0.74f, 1.00f, 0.10f, -0.55f, 1.15f, -0.10f, 0.50f, 1.00f, 0.37f, 1.55f, -1.55f, 0.55f, 0.09f},
}};


// From which tier on (0-4) a family's cars carry each detail; kNever: never. Every tier adds at
// least one that shows in the side view (stripe, spoiler, skirts, roof lights, scoop, fin, rims),
// and each family starts with at least what the one before started with.
constexpr int8_t kNever = 9;
struct Ladder {
    int8_t stripe, topStripes, chrome, spokes, spokes10, lip, wing, tall, exhaust1, exhaust2, exhaust4, scoop, roofLights,
        roofLights4, skirts, underglow, lightBar, fin;
};
constexpr int8_t N = kNever;
constexpr std::array<Ladder, 8> kLadders = {{
    // stripe top chrome spokes 10sp lip wing tall ex1 ex2 ex4 scoop roof roof4 skirts glow bar fin
    {1, 4, 2, 1, N, 2, 3, N, 3, 4, N, N, N, N, 3, 4, N, N},  // hatchback
    {1, 3, 0, 1, 4, 2, 3, N, 2, 3, N, N, N, N, 3, 4, 4, N},  // saloon
    {1, 4, 0, 0, N, N, N, N, 2, 4, N, 3, 2, 4, 3, 4, N, N},  // pickup
    {1, 2, 0, 0, 4, 1, 3, N, 0, 0, N, 2, N, N, 3, 4, N, N},  // muscle
    {0, 4, 0, 0, 3, N, 2, 4, 1, 3, N, 3, 1, 2, 4, 4, N, N},  // rally
    {0, 2, 0, 0, 3, 0, 2, 4, 0, 0, 4, 1, N, N, 1, 3, 4, N},  // sports
    {0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 3, 2, N, N, 0, 3, 1, 4},  // supercar
    {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 3, 4, N, N, 0, 0, 0, 2},  // hypercar
}};

}  // namespace

std::span<const CarDesign::Palette> CarDesign::PaletteTable() { return kPalette; }

float CarDesign::BodyTopAt(float z) const {
    // The upper chain of the convex profile: the highest crossing of a vertical line.
    float top = groundClearance;
    const size_t n = bodyProfile.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = bodyProfile[i], b = bodyProfile[(i + 1) % n];
        if ((z < std::min(a.x, b.x)) || (z > std::max(a.x, b.x))) continue;
        const float y = a.x == b.x ? std::max(a.y, b.y) : a.y + (b.y - a.y) * (z - a.x) / (b.x - a.x);
        top = std::max(top, y);
    }
    return top;
}

CarDesign CarDesign::For(int model) {
    if (model < 0 || model >= kModelCount) throw std::out_of_range("no car model " + std::to_string(model));
    CarDesign d;
    d.model = model;
    d.tier = model % kTiers;
    const int f = model / kTiers, t = d.tier;
    d.family = static_cast<Family>(f);
    const Silhouette& s = kSilhouettes[static_cast<size_t>(f)];

    // Each tier: longer, lower, a little wider, bigger wheels.
    const float ls = 1.0f + 0.03f * t, hs = 1.0f - 0.03f * t, ws = 1.0f + 0.015f * t;
    const auto Z = [ls](float z) { return z * ls; };
    const auto Y = [hs](float y) { return y * hs; };

    const Palette& p = kPalette[static_cast<size_t>(model)];
    d.body = Color::Hex(p.body);
    d.accent = Color::Hex(p.accent);
    d.rim = Color::Hex(p.rim);
    d.bodyShade = Color{d.body.r * 0.68f, d.body.g * 0.68f, d.body.b * 0.68f, 1};
    d.glass = Color::Hex(f >= 6 ? 0x121820 : 0x1D2A36);
    d.tyre = Color::Hex(0x1C1C1E);
    d.headlight = Color::Hex(f >= 6 ? 0xE8F6FF : 0xFFF7D6);
    d.taillight = Color::Hex(0xE3262F);

    d.frontZ = Z(s.length * 0.5f);
    d.rearZ = -d.frontZ;
    d.groundClearance = Y(s.clearance);
    d.noseTopY = Y(s.noseTop);
    d.tailTopY = Y(s.tailTop);
    d.hoodFrontZ = d.frontZ - Z(s.noseLength);
    d.deckRearZ = d.rearZ + Z(s.tailLength);
    d.bodyHalfWidth = s.halfWidth * ws;
    d.bodyProfile = Poly::Hull({{d.rearZ, d.groundClearance},
                          {d.frontZ, d.groundClearance},
                          {d.frontZ, d.noseTopY},
                          {d.hoodFrontZ, Y(s.hood)},
                          {d.deckRearZ, Y(s.deck)},
                          {d.rearZ, d.tailTopY}});

    d.cabinRearZ = Z(s.cabinRear);
    d.cabinFrontZ = Z(s.cabinFront);
    d.roofRearZ = Z(s.roofRear);
    d.roofFrontZ = Z(s.roofFront);
    d.roofY = Y(s.roofY);
    d.cabinHalfWidth = d.bodyHalfWidth - (f == 2 ? 0.06f : 0.12f);
    // The cabin's base hides inside the body; the windows start a little above the body.
    d.cabinBaseY = std::min(d.BodyTopAt(d.cabinRearZ), d.BodyTopAt(d.cabinFrontZ)) - 0.05f;
    d.cabinProfile = Poly::Hull({{d.cabinRearZ, d.cabinBaseY}, {d.cabinFrontZ, d.cabinBaseY}, {d.roofFrontZ, d.roofY}, {d.roofRearZ, d.roofY}});
    d.beltY = std::max(d.BodyTopAt(d.cabinRearZ), d.BodyTopAt(d.cabinFrontZ)) + 0.04f;
    d.windowProfile = Poly::Inset(Poly::Band(d.cabinProfile, d.beltY, d.roofY + 1, true), 0.06f);
    if (f < 5) {
        const float pz = d.roofRearZ + (d.roofFrontZ - d.roofRearZ) * (f == 2 ? 0.25f : 0.45f);
        d.pillarProfile = Poly::Band(d.cabinProfile, pz - 0.05f, pz + 0.05f, false);
    }
    {
        const float low = d.groundClearance + (d.noseTopY - d.groundClearance) * s.stripeAt;
        d.stripeProfile = Poly::Band(d.bodyProfile, low, low + s.stripeHeight * hs, true);
    }

    // Bigger wheels with bigger rims at every tier: the step shows beside the car before it.
    d.wheelRadius = s.wheelRadius * (1.0f + 0.06f * t);
    d.wheelWidth = 0.22f + 0.015f * f + 0.015f * t;
    d.rimRadius = d.wheelRadius * std::min(0.52f + 0.06f * t + 0.01f * f, 0.8f);
    d.frontAxleZ = Z(s.frontAxle);
    d.rearAxleZ = Z(s.rearAxle);
    d.wheelX = d.bodyHalfWidth - d.wheelWidth * 0.3f;
    // Over each wheel a fender (the arch's upper half, in paint) and, inside it, the dark well.
    for (float z : {d.rearAxleZ, d.frontAxleZ}) {
        const Vec2 centre{z, d.wheelRadius};
        d.fenders.push_back(Poly::Band(Poly::Circle(centre, d.wheelRadius + 0.11f, 14), d.wheelRadius, 10, true));
        d.wheelWells.push_back(Poly::Band(Poly::Circle(centre, d.wheelRadius + 0.06f, 14), d.groundClearance, 10, true));
    }

    // Details from the family's ladder.
    const Ladder& l = kLadders[static_cast<size_t>(f)];
    const auto has = [t](int8_t from) { return t >= from; };
    d.chrome = has(l.chrome);
    d.trim = Color::Hex(d.chrome ? 0xDCE1E6 : 0x2C3036);
    if (!has(l.stripe)) d.stripeProfile.clear();
    d.topStripes = has(l.topStripes);
    d.rimSpokes = !has(l.spokes) ? 0 : has(l.spokes10) ? 10 : (f >= 3 || t >= 3) ? 6 : 5;
    d.spoiler = has(l.tall) ? Spoiler::Tall : has(l.wing) ? Spoiler::Wing : has(l.lip) ? Spoiler::Lip : Spoiler::None;
    d.spoilerHeight = d.spoiler == Spoiler::Tall ? 0.30f * hs : d.spoiler == Spoiler::Wing ? 0.16f * hs : 0.0f;
    d.exhausts = has(l.exhaust4) ? 4 : has(l.exhaust2) ? 2 : has(l.exhaust1) ? 1 : 0;
    d.hoodScoop = has(l.scoop);
    d.roofLights = has(l.roofLights4) ? 4 : has(l.roofLights) ? (d.family == Family::Pickup ? 3 : 2) : 0;
    d.sideSkirts = has(l.skirts);
    d.underglow = has(l.underglow);
    d.lightBar = has(l.lightBar);
    d.roundel = d.family == Family::Rally;
    d.grille = d.family == Family::Saloon || d.family == Family::Pickup || d.family == Family::Muscle;
    d.pickupBed = d.family == Family::Pickup;
    if (has(l.fin)) {
        const float z1 = d.rearZ + 0.30f, z2 = std::max(d.cabinRearZ - 0.10f, z1 + 0.40f);
        const float y1 = d.BodyTopAt(z1) - 0.02f, y2 = d.BodyTopAt(z2) - 0.02f;
        d.finProfile = Poly::Hull({{z1, y1}, {z2, y2}, {z1 + 0.05f, std::max(y1, y2) + 0.30f * hs}});
    }
    return d;
}

}  // namespace content
