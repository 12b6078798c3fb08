#pragma once
// The look of one car model, worked out once and drawn twice: as a 3D mesh and as a side-view
// picture (CarModels). Profiles are side views in (z, y): z forward (the car's nose at +z), y up
// from the ground, in metres; the body is symmetric about x = 0.
//
// 40 models: eight families of five tiers (model = 5 * family + tier). The family sets the
// silhouette (hatchback, saloon, pickup, muscle, rally, sports, supercar, hypercar); each tier is
// longer, lower and has bigger wheels than the one before, and both a higher tier and a later
// family add details: stripes, chrome, spoilers, exhausts, skirts, fins, glow.
#include <span>
#include <vector>

#include "engine/Math.h"

namespace content {

class CarDesign {
public:
    enum class Family { Hatchback, Saloon, Pickup, Muscle, Rally, Sports, Supercar, Hypercar };
    enum class Spoiler { None, Lip, Wing, Tall };

    // A row of the colour table: paint, stripe and rim colours.
    struct Palette {
        unsigned body = 0, accent = 0, rim = 0;
    };

    static constexpr int kModelCount = 40;
    static constexpr int kTiers = 5;

    // Throws std::out_of_range for a model outside 0..39.
    static CarDesign For(int model);
    static std::span<const Palette> PaletteTable();

    int model = 0;
    Family family = Family::Hatchback;
    int tier = 0;

    engine::Color body, bodyShade, accent, rim, glass, tyre, trim, headlight, taillight;
    bool chrome = false;  // bumpers, grille and exhausts in chrome rather than black

    // Convex side profiles.
    std::vector<engine::Vec2> bodyProfile;
    std::vector<engine::Vec2> cabinProfile;
    std::vector<engine::Vec2> windowProfile;  // the side glass, inside the cabin
    std::vector<engine::Vec2> pillarProfile;  // the pillar between the side windows; may be empty
    std::vector<engine::Vec2> stripeProfile;  // the side stripe (the body between two heights); may be empty
    std::vector<engine::Vec2> finProfile;     // a fin on the rear deck; may be empty
    std::vector<std::vector<engine::Vec2>> fenders;     // painted arches over the rear and front wheel
    std::vector<std::vector<engine::Vec2>> wheelWells;  // the dark inside of those arches
    float bodyHalfWidth = 0.8f;
    float cabinHalfWidth = 0.7f;

    float frontZ = 0, rearZ = 0;      // ends of the body
    float groundClearance = 0;        // the body's bottom
    float noseTopY = 0, tailTopY = 0; // tops of the upright front and back faces
    float hoodFrontZ = 0, deckRearZ = 0;
    float cabinRearZ = 0, cabinFrontZ = 0;  // the cabin's base
    float cabinBaseY = 0, beltY = 0;        // the cabin's hidden base, the windows' lower edge
    float roofRearZ = 0, roofFrontZ = 0, roofY = 0;

    float wheelRadius = 0.3f, wheelWidth = 0.22f, rimRadius = 0.18f;
    float frontAxleZ = 0, rearAxleZ = 0, wheelX = 0;  // wheel centres at (+-wheelX, wheelRadius, axle)
    int rimSpokes = 0;

    bool topStripes = false;  // two stripes over hood, roof and deck
    bool grille = false;
    bool lightBar = false;    // one light strip across the nose instead of two lamps
    Spoiler spoiler = Spoiler::None;
    float spoilerHeight = 0;  // of the wing above the deck
    int exhausts = 0;
    bool hoodScoop = false;
    int roofLights = 0;
    bool roundel = false;     // a race-number disc on the doors
    bool sideSkirts = false;
    bool pickupBed = false;
    bool underglow = false;

    // Height of the body's top at z (the upper edge of the side profile).
    float BodyTopAt(float z) const;
};

}  // namespace content
