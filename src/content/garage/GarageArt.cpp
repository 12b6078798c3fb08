/*
 * Draws the garage's pictures in code, packs them into sprites and builds its meshes, once per
 * process. MakePictures lists the drawing jobs in a fixed order and returns bitmaps in that order;
 * Make reads them back by position, so the two lists must change together. Prepare may start
 * MakePictures early on a worker, and the first Get runs Make, which takes over that result or
 * draws on the spot. The hand-over goes through a future guarded by gAheadMutex, with gMade
 * stopping a late start. Silhouettes comes after that, cutting its shapes out of the finished
 * token sprites.
 */
#include "content/garage/GarageArt.h"

#include <algorithm>
#include <future>
#include <mutex>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "content/cache/ArtCache.h"
#include "content/cars/CarModels.h"
#include "content/garage/GarageLayout.h"
#include "content/pictures/VectorCanvas.h"
#include "content/pictures/VectorShape.h"
#include "content/ui/UiKit.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Pictures.h"

using Picture = content::GarageArt::Picture;
using engine::Bitmap;
using engine::Color;
using engine::Mat4;
using engine::Mesh;
using engine::MeshBuilder;
using engine::Pictures;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

namespace content {
namespace {

using Paint = VectorCanvas::Paint;
using S = VectorShape;

// Icons are drawn at this size, with a dark outline: one style for the whole garage.
constexpr int kIcon = 128;
constexpr int kTokenPixels = 256;
// The generate button shows the framed picture at most 150 canvas units tall.
constexpr int kFramedPixels = 176;
const Color kOutline = Color::Hex(0x1B2A4A, 0.9f);

Paint Solid(unsigned rgb, float a = 1) { return Paint::Solid(Color::Hex(rgb, a)); }
// y0 and y1 are the canvas rows where the gradient starts and ends; the defaults suit a full
// 128-pixel icon.
Paint Down(unsigned top, unsigned bottom, float y0 = 8, float y1 = 120) {
    return Paint::Vertical(Color::Hex(top), Color::Hex(bottom), y0, y1);
}

// A star of `points` points around c, as convex pieces (a centre polygon and one triangle per
// point), so the painter can fill it in one go.
std::vector<S> Star(Vec2 c, float outer, float inner, int points = 5, float turn = -90) {
    // Inner corners sit half a step after their tips. With 5 points the step is 72 degrees, so tip
    // 0 is at -90, straight up as y grows downwards, and inner corner 0 is at -54.
    std::vector<Vec2> in;
    std::vector<S> out;
    const float step = 360.0f / static_cast<float>(points);
    for (int i = 0; i < points; ++i) {
        const float a0 = (turn + step * static_cast<float>(i) + step * 0.5f) * engine::kDeg2Rad;
        in.push_back({c.x + std::cos(a0) * inner, c.y + std::sin(a0) * inner});
    }
    out.push_back(S::Polygon(in));
    for (int i = 0; i < points; ++i) {
        const float a = (turn + step * static_cast<float>(i)) * engine::kDeg2Rad;
        const Vec2 tip{c.x + std::cos(a) * outer, c.y + std::sin(a) * outer};
        // Tip i stands between inner corners i - 1 and i. Adding points before the modulo keeps
        // the index from going below zero: for i = 0 and 5 points it gives corner 4.
        out.push_back(S::Polygon({in[static_cast<size_t>((i + points - 1) % points)], tip, in[static_cast<size_t>(i)]}));
    }
    return out;
}

// Last step of the outlined icons. Shapes must stay clear of the canvas edge by the outline width,
// or the outline is cut off.
Bitmap Done(VectorCanvas& v, float outline = 5) {
    if (outline > 0) v.Outline(outline, kOutline);
    return v.ToBitmap();
}

Bitmap Coin() {
    VectorCanvas v(kIcon, kIcon);
    const Vec2 c{64, 64};
    v.Fill(S::Circle(c, 54), Solid(0xE08A00));
    v.Fill(S::Circle(c, 46), Down(0xFFE27A, 0xFFB21E, 18, 110));
    v.Fill(S::Ring(c, 40, 4), Solid(0xE08A00, 0.7f));
    const auto star = Star(c, 26, 11);
    v.Fill(star, Solid(0xFFF4C2));
    v.Fill(S::Ellipse({46, 40}, {12, 7}), Solid(0xFFFFFF, 0.55f));
    return Done(v);
}

Bitmap Gem() {
    VectorCanvas v(kIcon, kIcon);
    const Vec2 a{28, 46}, b{100, 46}, top0{44, 22}, top1{84, 22}, tip{64, 112};
    // Both polygons share the edge a-b and one gradient. The facets below are translucent tints,
    // so they must follow this fill.
    v.Fill({S::Polygon({top0, top1, b, a}), S::Polygon({a, b, tip})}, Down(0xE3A6FF, 0x8B2BE2, 20, 112));
    v.Fill(S::Polygon({top0, top1, {64, 46}}), Solid(0xFFFFFF, 0.45f));
    v.Fill(S::Polygon({a, {64, 46}, tip}), Solid(0xFFFFFF, 0.18f));
    v.Fill(S::Polygon({{64, 46}, b, tip}), Solid(0x5A0E9E, 0.25f));
    return Done(v);
}

Bitmap Video() {
    VectorCanvas v(kIcon, kIcon);
    v.Fill(S::RoundedRect({10, 28}, {118, 100}, 18), Down(0xFF6B6B, 0xE0323C, 28, 100));
    v.Fill(S::Polygon({{50, 44}, {88, 64}, {50, 84}}), Solid(0xFFFFFF));
    return Done(v);
}

Bitmap Lock() {
    VectorCanvas v(kIcon, kIcon);
    // Filled first, so that the body, starting at y 54, hides the ring's lower half and leaves a
    // bow.
    v.Fill(S::Ring({64, 52}, 28, 10), Solid(0xAAB4C8));
    v.Fill(S::RoundedRect({24, 54}, {104, 116}, 14), Down(0xFFD166, 0xF0A202, 54, 116));
    v.Fill(S::Circle({64, 80}, 9), Solid(0x6B4500));
    v.Fill(S::RoundedRect({60, 82}, {68, 102}, 3), Solid(0x6B4500));
    return Done(v);
}

Bitmap Hand() {
    VectorCanvas v(kIcon, kIcon);
    const Paint glove = Down(0xFFFFFF, 0xDDE6F2, 10, 124);
    // Pointing up: the index finger, three folded fingers, the thumb and the cuff.
    v.Fill({S::Capsule({54, 18}, {54, 70}, 12), S::RoundedRect({38, 58}, {104, 112}, 20),
            S::Capsule({40, 74}, {22, 62}, 11)},
           glove);
    for (float x : {72.0f, 86.0f, 98.0f}) v.Fill(S::Capsule({x - 2, 60}, {x - 2, 72}, 7), Solid(0xC9D3E3, 0.9f));
    v.Fill(S::RoundedRect({40, 108}, {104, 124}, 5), Solid(0x3D8BFF));
    return Done(v, 4);
}

Bitmap Gear() {
    VectorCanvas v(kIcon, kIcon);
    std::vector<S> parts{S::Circle({64, 64}, 38)};
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 45.0f * engine::kDeg2Rad;
        // d points outwards and n is d turned by 90 degrees, so one formula serves the eight
        // teeth. A tooth starts at radius 34, inside the disc of 38, so no gap shows; tooth 0
        // spans x 98 to 118.
        const Vec2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
        const Vec2 c0{64 + d.x * 34, 64 + d.y * 34}, c1{64 + d.x * 54, 64 + d.y * 54};
        parts.push_back(S::Polygon({c0 - n * 11, c1 - n * 8, c1 + n * 8, c0 + n * 11}));
    }
    v.Fill(parts, Down(0xF4F7FD, 0xB9C6DD, 10, 118));
    v.Fill(S::Circle({64, 64}, 16), Solid(0x3D8BFF));
    return Done(v);
}

Bitmap Wheel() {
    VectorCanvas v(kIcon, kIcon);
    const Vec2 c{64, 62};
    const unsigned colors[] = {0xFF4D6D, 0xFFD23F, 0x3BCEAC, 0x4D8BFF, 0xB05CFF, 0xFF8C42, 0x3BCEAC, 0xFFD23F};
    v.Fill(S::Circle(c, 54), Solid(0x24365C));
    for (int i = 0; i < 8; ++i) {
        std::vector<Vec2> wedge{c};
        // Five arc points 11.25 degrees apart span the wedge's 45 degrees; with the centre that
        // makes a six-corner polygon. Wedge 1 runs from 45 to 90 degrees, starting exactly where
        // wedge 0 ended.
        for (int k = 0; k <= 4; ++k) {
            const float a = (static_cast<float>(i) * 45.0f + static_cast<float>(k) * 11.25f) * engine::kDeg2Rad;
            wedge.push_back({c.x + std::cos(a) * 47, c.y + std::sin(a) * 47});
        }
        v.Fill(S::Polygon(wedge), Solid(colors[i]));
    }
    v.Fill(S::Circle(c, 12), Solid(0xFFFFFF));
    v.Fill(S::Polygon({{54, 4}, {74, 4}, {64, 22}}), Solid(0xFFFFFF));
    return Done(v);
}

Bitmap Chest() {
    VectorCanvas v(kIcon, kIcon);
    v.Fill(S::RoundedRect({12, 54}, {116, 116}, 10), Down(0xC8742E, 0x8A4A17, 54, 116));
    v.Fill(S::RoundedRect({12, 24}, {116, 60}, 16), Down(0xE08A3C, 0xB0601E, 24, 60));
    for (float x : {30.0f, 98.0f}) v.Fill(S::RoundedRect({x - 7, 24}, {x + 7, 116}, 3), Solid(0xFFC83D));
    v.Fill(S::RoundedRect({10, 54}, {118, 62}, 2), Solid(0xFFC83D));
    v.Fill(S::RoundedRect({52, 48}, {76, 78}, 6), Solid(0xFFE27A));
    v.Fill(S::Circle({64, 62}, 4), Solid(0x6B4500));
    return Done(v);
}

Bitmap Cart() {  // a shopping bag
    VectorCanvas v(kIcon, kIcon);
    v.Fill(S::Ring({64, 44}, 22, 8), Solid(0xFFFFFF));
    v.Fill(S::RoundedRect({20, 44}, {108, 118}, 14), Down(0xFFB627, 0xF08A00, 44, 118));
    v.Fill(S::Circle({46, 60}, 5), Solid(0x8A4A00));
    v.Fill(S::Circle({82, 60}, 5), Solid(0x8A4A00));
    const auto star = Star({64, 88}, 18, 8);
    v.Fill(star, Solid(0xFFFFFF));
    return Done(v);
}

Bitmap Flag() {
    VectorCanvas v(kIcon, kIcon);
    v.Fill(S::Capsule({24, 14}, {24, 118}, 6), Solid(0xE9EEF8));
    v.Fill(S::RoundedRect({28, 16}, {116, 76}, 6), Solid(0xFFFFFF));
    // Paints just the dark cells over the white cloth: 6 columns of 14.67 fill x 28 to 116, and 4
    // rows of 15 fill y 16 to 76.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 6; ++col)
            if ((row + col) % 2 == 0) {
                const Vec2 a{28 + col * 14.67f, 16 + row * 15.0f};
                v.Fill(S::RoundedRect(a, a + Vec2{14.67f, 15}, 0.5f), Solid(0x1D2333));
            }
    return Done(v);
}

Bitmap StarIcon() {
    VectorCanvas v(kIcon, kIcon);
    const auto star = Star({64, 68}, 60, 30);
    v.Fill(star, Down(0xFFE27A, 0xFF9F1C, 8, 124));
    const auto inner = Star({64, 68}, 44, 22);
    v.Fill(inner, Solid(0xFFFFFF, 0.22f));
    return Done(v);
}

Bitmap SlotBadge() {
    VectorCanvas v(kIcon / 2, kIcon / 2);
    v.Fill(S::Circle({32, 32}, 28), Down(0xFF9A3C, 0xF2600C, 4, 60));
    v.Fill(S::Ring({32, 32}, 26, 3), Solid(0xFFFFFF, 0.85f));
    return Done(v, 3);
}

Bitmap DoubleCash() {  // two coins with an arrow up
    VectorCanvas v(kIcon, kIcon);
    for (Vec2 c : {Vec2{50, 76}, Vec2{74, 60}}) {
        v.Fill(S::Circle(c, 34), Solid(0xE08A00));
        // The gradient is tied to the coin's own centre, so both shade alike: y 48 to 104, then 32
        // to 88.
        v.Fill(S::Circle(c, 28), Down(0xFFE27A, 0xFFB21E, c.y - 28, c.y + 28));
        const auto star = Star(c, 16, 7);
        v.Fill(star, Solid(0xFFF4C2));
    }
    v.Fill({S::Polygon({{96, 8}, {120, 36}, {72, 36}}), S::RoundedRect({88, 34}, {104, 64}, 3)}, Solid(0x38C172));
    return Done(v);
}

Bitmap GiftBox() {
    VectorCanvas v(kTokenPixels, kTokenPixels);
    v.Fill(S::RoundedRect({52, 110}, {204, 226}, 14), Down(0xFF4D6D, 0xD62850, 110, 226));
    v.Fill(S::RoundedRect({40, 82}, {216, 122}, 14), Down(0xFF6B85, 0xE23A5E, 82, 122));
    v.Fill(S::RoundedRect({116, 82}, {140, 226}, 4), Solid(0xFFD23F));
    v.Fill({S::Ellipse({104, 66}, {30, 20}), S::Ellipse({152, 66}, {30, 20})}, Solid(0xFFD23F));
    v.Fill(S::Circle({128, 76}, 14), Solid(0xFFB21E));
    return Done(v, 7);
}

Bitmap Bin(bool open) {
    VectorCanvas v(kIcon, kIcon);
    v.Fill(S::Polygon({{30, 46}, {98, 46}, {90, 118}, {38, 118}}), Down(0x8A94A6, 0x5B6478, 46, 118));
    for (float x : {50.0f, 64.0f, 78.0f}) v.Fill(S::Capsule({x, 58}, {x, 106}, 3.5f), Solid(0x3C4456, 0.8f));
    if (open) {
        // The lid swung up to the right.
        v.Fill(S::Polygon({{40, 14}, {104, 30}, {100, 42}, {36, 26}}), Solid(0xB7C0D0));
        v.Fill(S::Capsule({62, 14}, {80, 18}, 5), Solid(0xB7C0D0));
        v.Fill(S::RoundedRect({28, 40}, {100, 48}, 3), Solid(0xF0504A));
    } else {
        v.Fill(S::RoundedRect({22, 34}, {106, 48}, 6), Solid(0xB7C0D0));
        v.Fill(S::Capsule({54, 28}, {74, 28}, 6), Solid(0xB7C0D0));
    }
    return Done(v);
}

// Skips Done: the two crossed diamonds reach the canvas edge at 0 and 64, so there is no room for
// an outline.
Bitmap Sparkle() {
    VectorCanvas v(64, 64);
    v.Fill({S::Polygon({{32, 0}, {38, 32}, {32, 64}, {26, 32}}), S::Polygon({{0, 32}, {32, 26}, {64, 32}, {32, 38}})},
           Solid(0xFFFFFF));
    v.Fill(S::Circle({32, 32}, 8), Solid(0xFFFFFF));
    return v.ToBitmap();
}

// The token cut to what it shows (plus a margin), so it fills a wide board slot.
Bitmap Trim(const Bitmap& pic, int margin) {
    // The box starts inside out, so the first visible pixel sets all four sides.
    int x0 = pic.width(), y0 = pic.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x)
            if (pic.At(x, y).a > 6) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    // Nothing above the alpha threshold of 6: the picture goes back uncut, since there is no box
    // to cut to.
    if (x1 < x0) return pic;
    // The margin is clamped to the picture. Visible columns 30 to 220 with margin 4 become 26 to
    // 224, a width of 199 as both ends are included.
    x0 = std::max(0, x0 - margin);
    y0 = std::max(0, y0 - margin);
    x1 = std::min(pic.width() - 1, x1 + margin);
    y1 = std::min(pic.height() - 1, y1 + margin);
    Bitmap out(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) out.At(x - x0, y - y0) = pic.At(x, y);
    return out;
}

// A locked model: its token's shape in one dark colour, read from the token's place in the atlas
// (the exact pixels it was given).
Bitmap Silhouette(const engine::Sprite& token) {
    if (!token.texture) return {};
    const Bitmap& page = token.texture->pixels();
    // uv holds the corner as a fraction of the page. A product of 511.9999 must give pixel 512; a
    // plain cast would give 511 and shift the shape.
    const int x0 = static_cast<int>(std::lround(token.uv.x * static_cast<float>(page.width())));
    const int y0 = static_cast<int>(std::lround(token.uv.y * static_cast<float>(page.height())));
    Bitmap out(static_cast<int>(token.size.x), static_cast<int>(token.size.y));
    // The colour is fixed and just the alpha is taken from the page, so the token's soft edges
    // survive.
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) out.At(x, y) = engine::Rgba8{0x3A, 0x48, 0x66, page.At(x0 + x, y0 + y).a};
    return out;
}

// Raised by Silhouettes and read by SilhouettesMade. It has no lock, so both belong on one thread.
int gSilhouettesMade = 0;

// The pictures drawn in code, in a fixed order: from the art cache, made on worker threads when
// missing. They join the atlas afterwards in that order, so the atlas is the same either way.
std::vector<Bitmap> MakePictures() {
    ArtCache::Directory();  // made sure of before the workers use it
    // One picture to make: recipe is its name in the art cache, make a plain function pointer, so
    // the lambdas below cannot capture and get the model number through arg. Icons ignore arg.
    struct Job {
        std::string recipe;
        Bitmap (*make)(int);
        int arg = 0;
    };
    std::vector<Job> jobs;
    const auto key = [](const char* what, int i, int size) {
        return std::string(what) + " " + std::to_string(i) + " " + std::to_string(size);
    };
    // Make relies on these positions: framed cars, then tokens, then icons. With 3 models, framed
    // are 0 to 2, tokens 3 to 5, and icons start at 6.
    for (int i = 0; i < CarModels::kModelCount; ++i)
        jobs.push_back({key("car-framed", i, kFramedPixels), [](int m) { return CarModels::BuildCarFramed(m, kFramedPixels); }, i});
    for (int i = 0; i < CarModels::kModelCount; ++i)
        jobs.push_back({key("car-token-trimmed", i, kTokenPixels), [](int m) { return Trim(CarModels::BuildCarToken(m, kTokenPixels), 4); }, i});
    // The order must match the order array in Make, with sparkle last as Make reads it separately.
    // A swap would compile and show the wrong pictures.
    const std::pair<const char*, Bitmap (*)(int)> icons[] = {
        {"gift-box", [](int) { return GiftBox(); }}, {"bin-open", [](int) { return Bin(true); }},
        {"bin-closed", [](int) { return Bin(false); }}, {"coin", [](int) { return Coin(); }},
        {"gem", [](int) { return Gem(); }},          {"video", [](int) { return Video(); }},
        {"lock", [](int) { return Lock(); }},        {"hand", [](int) { return Hand(); }},
        {"gear", [](int) { return Gear(); }},        {"wheel", [](int) { return Wheel(); }},
        {"chest", [](int) { return Chest(); }},      {"cart", [](int) { return Cart(); }},
        {"flag", [](int) { return Flag(); }},        {"star", [](int) { return StarIcon(); }},
        {"slot-badge", [](int) { return SlotBadge(); }}, {"double-cash", [](int) { return DoubleCash(); }},
        {"sparkle", [](int) { return Sparkle(); }},
    };
    for (const auto& [name, make] : icons) jobs.push_back({std::string("icon ") + name, make, 0});
    // Sized before the workers start, so each job writes its own slot without a lock, and the
    // order in which jobs finish does not matter.
    std::vector<Bitmap> pics(jobs.size());
    ArtCache::ForEach(jobs.size(), [&](size_t k) {
        const Job& j = jobs[k];
        pics[k] = ArtCache::Picture(j.recipe, [&] { return j.make(j.arg); });
    });
    return pics;
}

// Pictures being made ahead (Prepare), taken over by the first Make. Made after the art cache's
// own state, so at exit it waits for its worker before that state goes.
std::mutex gAheadMutex;
// Guarded by gAheadMutex, set by Make and not cleared again: from then on Prepare must not start
// work nobody would collect.
bool gMade = false;
std::future<std::vector<Bitmap>>& Ahead() {
    static std::future<std::vector<Bitmap>> ahead;
    return ahead;
}

GarageArt Make() {
    using content::ui::RoundedSprite;
    using content::ui::SpriteFrom;
    GarageArt a;
    std::future<std::vector<Bitmap>> ahead;
    {
        // The future is moved out under the lock but waited for outside it, so a Prepare call at
        // that moment is not held up by the drawing.
        std::lock_guard lock(gAheadMutex);
        gMade = true;
        ahead = std::move(Ahead());
    }
    // Without an earlier Prepare the future is empty and the pictures are made here. get waits for
    // the worker and rethrows whatever exception it ended with.
    const std::vector<Bitmap> pics = ahead.valid() ? ahead.get() : MakePictures();
    const auto pic = [&](size_t k) -> const Bitmap& { return pics[k]; };
    const size_t tokens = CarModels::kModelCount, iconsAt = 2 * tokens;

    for (size_t i = 0; i < tokens; ++i) {
        const Bitmap& token = pic(tokens + i);
        a.tokens.push_back(SpriteFrom(token));
        a.framed.push_back(SpriteFrom(pic(i)));
        a.carMeshes.push_back(std::make_shared<const Mesh>(CarModels::BuildShowCarMesh(static_cast<int>(i))));
    }
    // Sixteen targets, in the order of the icons table. With 3 models giftBox reads picture 6 and
    // sparkle, after them, picture 22.
    Picture* const order[] = {&a.giftBox, &a.openBin, &a.closedBin, &a.coin, &a.gem,  &a.video,
                              &a.lock,    &a.hand,    &a.gear,      &a.wheel, &a.chest, &a.cart,
                              &a.flag,    &a.star,    &a.slotBadge, &a.doubleCash};
    for (size_t k = 0; k < std::size(order); ++k) *order[k] = SpriteFrom(pic(iconsAt + k));
    const Bitmap& sparkle = pic(iconsAt + std::size(order));

    a.panel = RoundedSprite(40);
    a.panelSmall = RoundedSprite(24);
    a.pill = RoundedSprite(17);
    a.circle = content::ui::CircleSprite();
    a.confetti = SpriteFrom(Pictures::RoundedRect(24, 24, 4, Color::White()));
    a.sparkle = SpriteFrom(sparkle);
    a.glow = SpriteFrom(Pictures::SoftDot(128));
    {
        // The two buy button looks and the parking bay, sliced so they stretch to any size.
        auto sliced = [](const Bitmap& pic, float b) { return content::ui::SlicedSpriteFrom(pic, b); };
        // The slice border of 36 is wider than the corner radius of 30, so the corners stay out of
        // the stretched part; 96 - 2 * 36 leaves 24 pixels to stretch.
        a.buyOn = sliced(Pictures::RoundedRect(96, 96, 30, Color::Hex(0x38C172), 5, Color::Hex(0x2A9D5C)), 36);
        a.buyOff = sliced(Pictures::RoundedRect(96, 96, 30, Color::Hex(0xB7C0D0), 5, Color::Hex(0x98A2B6)), 36);
        a.bay = sliced(Pictures::RoundedRect(96, 96, 28, Color{1, 1, 1, 0.16f}, 4, Color{1, 1, 1, 0.55f}), 32);
    }

    a.ground = SpriteFrom(Pictures::Gradient(8, 256, garage_layout::kFloorTop, garage_layout::kFloorBottom));

    a.turntable = [] {
        Mesh m = MeshBuilder::Cylinder(3.3f, 0.3f, 48, Color::Hex(0xE9EEF8));
        // The second disc is 0.2 wider in radius and sits slightly lower, so it shows as a rim.
        m.Append(MeshBuilder::Cylinder(3.5f, 0.18f, 48, Color::Hex(0x3D8BFF)), Mat4::TRS({0, -0.08f, 0}, {}, Vec3::One()));
        return std::make_shared<const Mesh>(std::move(m));
    }();
    a.showroomFloor = std::make_shared<const Mesh>(MeshBuilder::Plane({140, 140}, Color::Hex(0x4A63B5), 1));
    return a;
}

}  // namespace

void GarageArt::Prepare() {
    // A browser page has no threads: there the garage's first frame makes its pictures.
#ifndef __EMSCRIPTEN__
    ArtCache::Directory();  // made sure of here, so its state outlives the worker
    // Held while checking and storing, so two calls cannot both start a worker and Make cannot
    // slip in between.
    std::lock_guard lock(gAheadMutex);
    if (gMade || Ahead().valid()) return;
    // The async policy forces a real thread; the default one may put the work off until get is
    // called, which would save nothing.
    Ahead() = std::async(std::launch::async, MakePictures);
#endif
}

// Filled on the first call in the order of tokens, so index i is the same model in both. Later
// calls return the same vector, untouched.
const std::vector<Picture>& GarageArt::Silhouettes() const {
    if (!silhouettes_) {
        ++gSilhouettesMade;
        silhouettes_.emplace();
        for (const Picture& token : tokens) silhouettes_->push_back(content::ui::SpriteFrom(Silhouette(*token)));
    }
    return *silhouettes_;
}

int GarageArt::SilhouettesMade() { return gSilhouettesMade; }

// The static runs Make once, even if several threads get here together; the first caller bears the
// wait for the pictures.
const GarageArt& GarageArt::Get() {
    static const GarageArt art = Make();
    return art;
}

}  // namespace content
