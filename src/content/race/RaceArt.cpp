#include "content/race/RaceArt.h"

#include <cmath>
#include <map>
#include <mutex>
#include <utility>

#include "content/cache/ArtCache.h"
#include "content/cars/CarModels.h"
#include "content/garage/GaragePictures.h"
#include "content/pictures/VectorCanvas.h"
#include "content/race/RaceLayout.h"
#include "content/rewards/RewardArt.h"
#include "content/ui/UiKit.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Pictures.h"

using namespace engine;
namespace L = content::race_layout;

namespace content {
namespace {

using S = VectorShape;
using Paint = VectorCanvas::Paint;

Color Hex(unsigned v) { return Color::Hex(v); }

Mat4 At(Vec3 p, Vec3 euler = {}, Vec3 s = Vec3::One()) { return Mat4::TRS(p, Quat::Euler(euler), s); }

// The faces of a box along the road's edge that the camera can see. It stays between the side
// blockers, above the ground, looking ahead: so the top, the side towards the road (`side` -1: the
// left edge) and, where nothing stands before the box, its near end.
unsigned RoadFacing(float side, bool nearEnd) {
    return MeshBuilder::kTop | (side < 0 ? MeshBuilder::kRight : MeshBuilder::kLeft) |
           (nearEnd ? MeshBuilder::kBack : 0u);
}

// One segment of road along local z: grass, asphalt, dashed lane marks, red and white kerbs.
// The grass lies beside the asphalt, not under it, where every pixel of the road would be filled
// twice; it reaches a little under the asphalt's edge and under the kerbs, which show it through
// the seams between their blocks.
Mesh RoadSegment(float length) {
    Mesh m;
    const float grassFrom = L::kRoadHalfWidth - 0.1f;
    const float grassWidth = L::kGrassHalfWidth - grassFrom;
    for (float side : {-1.0f, 1.0f})
        m.Append(MeshBuilder::Plane({grassWidth, length}, Hex(0x6DBE5A)),
                 At({side * (grassFrom + grassWidth / 2), -0.02f, length / 2}));
    m.Append(MeshBuilder::Plane({L::kRoadHalfWidth * 2, length}, Hex(0x4A4F5A), 2), At({0, 0, length / 2}));
    // Edge lines and dashes.
    for (float x : {-L::kRoadHalfWidth + 0.35f, L::kRoadHalfWidth - 0.35f})
        m.Append(MeshBuilder::Plane({0.18f, length}, Hex(0xF4F4F4)), At({x, 0.01f, length / 2}));
    const int dashes = 5;
    const float step = length / dashes;
    for (float x : L::kLaneMarkX)
        for (int i = 0; i < dashes; ++i)
            m.Append(MeshBuilder::Plane({0.2f, step * 0.5f}, Hex(0xFFFFFF)), At({x, 0.01f, step * (i + 0.25f)}));
    // Kerbs: alternating blocks.
    const int blocks = 10;
    const float b = length / blocks;
    for (float side : {-1.0f, 1.0f})
        for (int i = 0; i < blocks; ++i)
            m.Append(MeshBuilder::Box(
                         {L::kKerbWidth, 0.12f, b}, i % 2 ? Hex(0xFFFFFF) : Hex(0xE63946), RoadFacing(side, i == 0)),
                     At({side * (L::kRoadHalfWidth + L::kKerbWidth / 2), 0.06f, b * (i + 0.5f)}));
    return m;
}

// `side` -1 for the left blocker, 1 for the right one. The posts' tops lie inside the rail.
Mesh Barrier(float length, float side) {
    Mesh m;
    m.Append(MeshBuilder::Box({0.25f, 0.35f, length}, Hex(0xD9DDE3), RoadFacing(side, true)),
             At({0, 0.75f, length / 2}));
    const int posts = 6;
    const unsigned postFaces = RoadFacing(side, true) & ~MeshBuilder::kTop;
    for (int i = 0; i < posts; ++i)
        m.Append(MeshBuilder::Box({0.18f, 0.8f, 0.18f}, Hex(0x8A94A6), postFaces),
                 At({0, 0.4f, length * (i + 0.5f) / posts}));
    return m;
}

Mesh Tree() {
    Mesh m;
    m.Append(MeshBuilder::Cylinder(0.35f, 2.2f, 8, Hex(0x7A4E2D)), At({0, 1.1f, 0}));
    m.Append(MeshBuilder::Cone(2.2f, 3.6f, 10, Hex(0x2E8B4A)), At({0, 2.2f, 0}));
    m.Append(MeshBuilder::Cone(1.7f, 3.0f, 10, Hex(0x3DA35D)), At({0, 3.9f, 0}));
    return m;
}

Mesh Rock() {
    Mesh m;
    m.Append(MeshBuilder::Sphere(1.3f, 5, 7, Hex(0x8C8F96)), At({0, 0.5f, 0}, {0, 0, 0}, {1.4f, 0.8f, 1.1f}));
    m.Append(MeshBuilder::Sphere(0.8f, 4, 6, Hex(0x9EA3AB)), At({1.1f, 0.3f, 0.4f}));
    return m;
}

Mesh House(int kind) {
    static const unsigned walls[] = {0xF2E3C6, 0xCFE3F2, 0xF2C6C6};
    static const unsigned roofs[] = {0xB5503C, 0x3C5FB5, 0x5C8A3C};
    const Vec3 size = kind == 0 ? Vec3{7, 4, 6} : (kind == 1 ? Vec3{9, 6, 7} : Vec3{6, 3.5f, 9});
    Mesh m;
    m.Append(MeshBuilder::Box(size, Hex(walls[kind])), At({0, size.y / 2, 0}));
    m.Append(MeshBuilder::Wedge({size.x + 0.6f, 2.2f, size.z + 0.6f}, Hex(roofs[kind])), At({0, size.y + 1.1f, 0}));
    // Door and windows on the side facing the road (local -x).
    const float face = -size.x / 2 - 0.02f;
    m.Append(MeshBuilder::Box({0.1f, 2.0f, 1.1f}, Hex(0x6B4A2E)), At({face, 1.0f, 0}));
    for (float z : {-size.z / 3, size.z / 3})
        m.Append(MeshBuilder::Box({0.1f, 1.0f, 1.2f}, Hex(0x9FD8FF)), At({face, size.y * 0.6f, z}));
    if (kind == 1) m.Append(MeshBuilder::Box({1, 2.4f, 1}, Hex(0x8A6E5A)), At({0, size.y + 1.8f, size.z / 4}));
    return m;
}

Mesh Barrel(int kind) {
    const Color c = kind == 0 ? Hex(0xE76F2E) : Hex(0x2E7BE7);
    Mesh m;
    for (float x : {-0.7f, 0.7f}) {
        m.Append(MeshBuilder::Cylinder(0.55f, 1.3f, 12, c), At({x, 0.65f, 0}));
        m.Append(MeshBuilder::Cylinder(0.57f, 0.12f, 12, Hex(0x333A45)), At({x, 1.0f, 0}));
    }
    return m;
}

Mesh Lamp() {
    Mesh m;
    m.Append(MeshBuilder::Cylinder(0.12f, 6, 8, Hex(0x555B66)), At({0, 3, 0}));
    m.Append(MeshBuilder::Box({2.4f, 0.15f, 0.15f}, Hex(0x555B66)), At({1.1f, 6, 0}));
    m.Append(MeshBuilder::Box({0.7f, 0.2f, 0.4f}, Hex(0xFFF3B0)), At({2.2f, 5.85f, 0}));
    return m;
}

// Flat arrows on the road, in local units of one: the booster's scale sizes it.
Mesh Booster() {
    Mesh m;
    m.Append(MeshBuilder::Box({10, 0.08f, 8}, Hex(0x1FB6FF)), At({0, 0.04f, 0}));
    for (float z : {-2.0f, 1.5f}) {
        m.Append(MeshBuilder::Box({6, 0.1f, 1.2f}, Hex(0xFFF3B0)), At({-1.8f, 0.1f, z}, {0, 40, 0}));
        m.Append(MeshBuilder::Box({6, 0.1f, 1.2f}, Hex(0xFFF3B0)), At({1.8f, 0.1f, z}, {0, -40, 0}));
    }
    return m;
}

Mesh Ramp() {
    Mesh m;
    m.Append(MeshBuilder::Wedge({12, 1.6f, 8}, Hex(0xF4A300)), At({0, 0.8f, 0}));
    for (float x : {-4.5f, 0.0f, 4.5f})
        m.Append(MeshBuilder::Box({1.2f, 0.05f, 7.6f}, Hex(0x1D2333)), At({x, 0.85f, 0}, {-11.3f, 0, 0}));
    return m;
}

Mesh FinishArch() {
    Mesh m;
    for (float x : {-8.8f, 8.8f}) m.Append(MeshBuilder::Box({0.8f, 8, 0.8f}, Hex(0xE63946)), At({x, 4, 0}));
    m.Append(MeshBuilder::Box({18.4f, 1.6f, 0.6f}, Hex(0xFFFFFF)), At({0, 8.4f, 0}));
    // A chequered strip across the road and a chequered banner.
    for (int i = 0; i < 14; ++i)
        for (int j = 0; j < 2; ++j)
            m.Append(MeshBuilder::Plane({1, 1}, (i + j) % 2 ? Hex(0x111111) : Hex(0xFFFFFF)),
                     At({-6.5f + i, 0.02f, -0.5f + j}));
    for (int i = 0; i < 18; ++i)
        m.Append(MeshBuilder::Box({1, 0.8f, 0.62f}, i % 2 ? Hex(0x111111) : Hex(0xFFFFFF)), At({-8.5f + i, 8.4f, -0.02f}));
    return m;
}

Bitmap HandPicture() {
    VectorCanvas v(128, 128);
    const Paint glove = Paint::Vertical(Color::White(), Hex(0xDDE6F2), 10, 124);
    v.Fill({S::Capsule({54, 18}, {54, 70}, 12), S::RoundedRect({38, 58}, {104, 112}, 20), S::Capsule({40, 74}, {22, 62}, 11)},
           glove);
    v.Fill(S::RoundedRect({40, 108}, {104, 124}, 5), Paint::Solid(Hex(0x3D8BFF)));
    v.Outline(4, Hex(0x1D2333));
    return v.ToBitmap();
}

// The joystick's pad: a rounded bar with an arrow at each end, and no more transparent rows
// around it than its soft edge needs (they would be blended over the race for nothing).
Bitmap JoystickBase() {
    const float h = RaceArt::kJoystickPadPicture.y, mid = h / 2;
    VectorCanvas v(static_cast<int>(RaceArt::kJoystickPadPicture.x), static_cast<int>(h));
    v.Fill(S::RoundedRect({4, 4}, {508, h - 4}, 68), Paint::Solid(Color{0.1f, 0.14f, 0.24f, 0.55f}));
    for (float x : {70.0f, 442.0f}) {
        const float d = x < 256 ? -1.0f : 1.0f;
        v.Fill(S::Polygon({{x + d * 28, mid}, {x - d * 10, mid - 28}, {x - d * 10, mid + 28}}),
               Paint::Solid(Color{1, 1, 1, 0.8f}));
    }
    return v.ToBitmap();
}

Bitmap Banner() { return Pictures::RoundedRect(256, 96, 30, Color::White()); }

}  // namespace

std::vector<RaceArt::PictureRecipe> RaceArt::PictureRecipes() {
    std::vector<PictureRecipe> list = {
        {"race coin 96", [] { return GaragePictures::Coin(96); }},
        {"race hand 128", [] { return HandPicture(); }},
        {"race confetti 24", [] { return Pictures::RoundedRect(24, 24, 4, Color::White()); }},
        {"race joystick-base 512x144", [] { return JoystickBase(); }},
        {"race joystick-knob 160", [] { return Pictures::Circle(160, Color::White()); }},
        {"race banner 256x96", [] { return Banner(); }},
    };
    for (int c = 0; c < RewardArt::kFlagCount; ++c)
        list.push_back(
            {"race flag " + std::to_string(c) + " 96x64", [c] { return RewardArt::CountryFlag(c, 96, 64); }});
    return list;
}

std::vector<Bitmap> RaceArt::MakePictures() {
    const std::vector<PictureRecipe> recipes = PictureRecipes();
    std::vector<Bitmap> pics(recipes.size());
    ArtCache::Directory();  // made sure of before the workers use it
    ArtCache::ForEach(recipes.size(),
                      [&](size_t k) { pics[k] = ArtCache::Picture(recipes[k].recipe, recipes[k].make); });
    return pics;
}

const RaceArt& RaceArt::Get() {
    static const RaceArt art = [] {
        RaceArt a;
        a.roadSegment = std::make_shared<const Mesh>(RoadSegment(a.segmentLength));
        a.barriers = {std::make_shared<const Mesh>(Barrier(a.segmentLength, -1)),
                      std::make_shared<const Mesh>(Barrier(a.segmentLength, 1))};
        a.tree = std::make_shared<const Mesh>(Tree());
        a.rock = std::make_shared<const Mesh>(Rock());
        a.lamp = std::make_shared<const Mesh>(Lamp());
        a.booster = std::make_shared<const Mesh>(Booster());
        a.ramp = std::make_shared<const Mesh>(Ramp());
        a.finishArch = std::make_shared<const Mesh>(FinishArch());
        for (int k = 0; k < kHouseKinds; ++k) a.houses[size_t(k)] = std::make_shared<const Mesh>(House(k));
        for (int k = 0; k < kBarrelKinds; ++k) a.barrels[size_t(k)] = std::make_shared<const Mesh>(Barrel(k));
        // Twenty bodies: the shapes of the garage's families in paints of their own.
        static const unsigned paints[kOpponentBodies] = {
            0xE63946, 0x457B9D, 0xF4A261, 0x2A9D8F, 0x8D5CF6, 0xFFB703, 0x06D6A0, 0xEF476F, 0x118AB2, 0x73D2DE,
            0xFF7F50, 0x6A994E, 0xBC4749, 0x3D5A80, 0xF72585, 0x4CC9F0, 0xB5838D, 0x90BE6D, 0xF9844A, 0x577590};
        for (int i = 0; i < kOpponentBodies; ++i)
            a.opponents[size_t(i)] = {(i * 7 + 3) % 40, Hex(paints[i])};
        // Into the atlas in the recipes' order, so it is the same however the pictures came.
        const std::vector<Bitmap> pics = MakePictures();
        size_t k = 0;
        for (Picture* p : {&a.coin, &a.hand, &a.confetti, &a.joystickBase, &a.joystickKnob})
            *p = ui::SpriteFrom(pics[k++]);
        a.banner = ui::SlicedSpriteFrom(pics[k++], 32);
        while (k < pics.size()) a.countryFlags.push_back(ui::SpriteFrom(pics[k++]));
        return a;
    }();
    return art;
}

namespace {

// Each of a model's meshes is built once, by its builder.
RaceArt::MeshPtr Made(int model, Mesh (*build)(int)) {
    static std::mutex lock;
    static std::map<std::pair<int, Mesh (*)(int)>, RaceArt::MeshPtr> made;
    std::lock_guard<std::mutex> hold(lock);
    RaceArt::MeshPtr& m = made[{model, build}];
    if (!m) m = std::make_shared<const Mesh>(build(model));
    return m;
}

}  // namespace

RaceArt::MeshPtr RaceArt::CarMesh(int model) { return Made(model, CarModels::BuildCarMesh); }

RaceArt::MeshPtr RaceArt::FarCarMesh(int model) { return Made(model, CarModels::BuildFarCarMesh); }

RaceArt::MeshPtr RaceArt::BehindCarMesh(int model) { return Made(model, CarModels::BuildBehindCarMesh); }

}  // namespace content
