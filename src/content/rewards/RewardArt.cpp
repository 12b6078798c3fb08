/*
 * Draws the reward screens' pictures from vector shapes and turns them into sprites once, on first
 * use. Each drawing function paints back to front on its own canvas, so later fills cover earlier
 * ones, and finishes by making a bitmap. RewardArt::Get lists the drawings as jobs, fetches them
 * through the art cache in parallel, then makes the sprites one after another. The job list and
 * the list of sprite fields are matched by position alone, so both must keep the same order.
 */
#include "content/rewards/RewardArt.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/cache/ArtCache.h"
#include "content/pictures/VectorCanvas.h"
#include "content/pictures/VectorShape.h"
#include "content/ui/UiKit.h"
#include "engine/Math.h"

using engine::Bitmap;
using engine::Color;
using engine::Vec2;

namespace content {
namespace {

using Paint = VectorCanvas::Paint;
using S = VectorShape;

const Color kOutline = Color::Hex(0x1B2A4A, 0.9f);

Paint Solid(unsigned rgb, float a = 1) { return Paint::Solid(Color::Hex(rgb, a)); }
// A vertical gradient from `top` at row y0 to `bottom` at row y1. The rows are canvas coordinates,
// so they should follow the shape when it moves.
Paint Down(unsigned top, unsigned bottom, float y0, float y1) {
    return Paint::Vertical(Color::Hex(top), Color::Hex(bottom), y0, y1);
}
// The outline comes after all the fills so that it follows the finished silhouette; 0 leaves it
// out.
Bitmap Done(VectorCanvas& v, float outline = 5) {
    if (outline > 0) v.Outline(outline, kOutline);
    return v.ToBitmap();
}

// A point at `degrees` clockwise from the top of a circle around c (picture rows go down).
Vec2 OnCircle(Vec2 c, float radius, float degrees) {
    // For example, 0 degrees gives (c.x, c.y - radius), straight up, and 90 gives (c.x + radius,
    // c.y), to the right.
    const float a = degrees * engine::kDeg2Rad;
    return {c.x + std::sin(a) * radius, c.y - std::cos(a) * radius};
}

// One colour for each of the six wheel sectors, looked up by sector number.
constexpr std::array<unsigned, 6> kSectorColours = {0xFF4D6D, 0xFFB627, 0x3BCEAC, 0x4D8BFF, 0xB05CFF, 0xFF8C42};

// The ring, its beads and the hub. Nothing is painted between ring and hub, so a wheel face laid
// beneath shows through.
Bitmap Rim(int size) {
    VectorCanvas v(size, size);
    const float s = static_cast<float>(size);
    const Vec2 c{s / 2, s / 2};
    v.Fill(S::Ring(c, s * 0.47f, s * 0.05f), Down(0xFFD86B, 0xE0A100, 0, s));
    // 24 beads at 15 degrees close the circle exactly, and the even count keeps the two colours
    // alternating across the join.
    for (int i = 0; i < 24; ++i) v.Fill(S::Circle(OnCircle(c, s * 0.47f, 15.0f * static_cast<float>(i)), s * 0.013f),
                                        Solid(i % 2 ? 0xFFFFFF : 0xFFF2B0));
    v.Fill(S::Circle(c, s * 0.085f), Down(0xFFE27A, 0xE0A100, c.y - s * 0.085f, c.y + s * 0.085f));
    v.Fill(S::Circle(c, s * 0.05f), Solid(0xFFFFFF));
    return Done(v, 4);
}

// The tip is at the bottom, at (48, 120), so the pointer points down.
Bitmap Pointer() {
    VectorCanvas v(96, 128);
    v.Fill(S::Polygon({{10, 14}, {86, 14}, {48, 120}}), Down(0xFF6B6B, 0xC81D3A, 10, 120));
    v.Fill(S::Circle({48, 30}, 22), Down(0xFF8A8A, 0xD62F4B, 8, 52));
    v.Fill(S::Circle({48, 30}, 9), Solid(0xFFFFFF));
    return Done(v);
}

Bitmap Peg() {
    VectorCanvas v(32, 32);
    v.Fill(S::Circle({16, 16}, 12), Down(0xFFFFFF, 0xC9D3E6, 4, 28));
    return Done(v, 3);
}

// Both chests share the box front, straps and trim painted after the branch; only the lid and the
// contents differ.
Bitmap Chest(bool open) {
    VectorCanvas v(256, 256);
    if (open) {
        // Light pouring out of the box, then the lid thrown back.
        v.Fill(S::Polygon({{70, 120}, {186, 120}, {250, 0}, {6, 0}}), Solid(0xFFF4B0, 0.55f));
        v.Fill(S::RoundedRect({28, 22}, {228, 84}, 22), Down(0xE08A3C, 0xB0601E, 22, 84));
        for (float x : {64.0f, 192.0f}) v.Fill(S::RoundedRect({x - 12, 22}, {x + 12, 84}, 4), Solid(0xFFC83D));
        // The contents are painted before the box front so that it hides their lower parts. The
        // first coin reaches down to row 128, while the trim starts at 122, so it seems to lie
        // inside.
        v.Fill(S::Ellipse({128, 122}, {98, 22}), Solid(0xFFE27A));
        v.Fill(S::Circle({98, 114}, 14), Down(0xFFF2A0, 0xE0A100, 100, 128));
        v.Fill(S::Circle({140, 110}, 16), Down(0xFFF2A0, 0xE0A100, 94, 126));
        v.Fill(S::Polygon({{160, 118}, {176, 96}, {192, 118}, {176, 132}}), Down(0x9FE7FF, 0x2F80ED, 96, 132));
    } else {
        // The lid runs down to 140, past the front's top edge at 124, so no gap shows between
        // them.
        v.Fill(S::RoundedRect({24, 60}, {232, 140}, 30), Down(0xE08A3C, 0xB0601E, 60, 140));
        for (float x : {64.0f, 192.0f}) v.Fill(S::RoundedRect({x - 12, 60}, {x + 12, 232}, 4), Solid(0xFFC83D));
    }
    v.Fill(S::RoundedRect({24, 124}, {232, 232}, 18), Down(0xC8742E, 0x8A4A17, 124, 232));
    // The front has just covered the straps below the lid, so they are painted again here.
    for (float x : {64.0f, 192.0f}) v.Fill(S::RoundedRect({x - 12, 124}, {x + 12, 232}, 4), Solid(0xFFC83D));
    v.Fill(S::RoundedRect({20, 122}, {236, 138}, 4), Solid(0xFFC83D));
    // The lock overlaps both lid and front and therefore comes last.
    if (!open) {
        v.Fill(S::RoundedRect({104, 108}, {152, 164}, 10), Solid(0xFFE27A));
        v.Fill(S::Circle({128, 132}, 8), Solid(0x6B4500));
    }
    return Done(v, 6);
}

Bitmap Parachute() {
    VectorCanvas v(200, 260);
    // Canopy of five stripes, strings, and a gift box hanging below.
    const Vec2 c{100, 96};
    // Five wedges of 36 degrees fill the upper half circle from -90 to 90. Each has seven rim
    // points 6 degrees apart: wedge 0 runs from -90 to -54 and wedge 4 from 54 to 90.
    for (int i = 0; i < 5; ++i) {
        std::vector<Vec2> wedge{c};
        for (int k = 0; k <= 6; ++k)
            wedge.push_back(OnCircle(c, 92, -90.0f + 36.0f * static_cast<float>(i) + 6.0f * static_cast<float>(k)));
        v.Fill(S::Polygon(wedge), Solid(i % 2 ? 0xFFFFFF : 0xFF4D6D));
    }
    // The band covers the flat lower edge of the canopy at row 96 and the upper ends of the
    // strings start behind its lower rim's level.
    v.Fill(S::RoundedRect({8, 88}, {192, 100}, 6), Solid(0xE9EEF8));
    // The strings meet at (100, 196), inside the gift box that starts at row 186, so the box
    // painted next hides the knot.
    for (float x : {14.0f, 60.0f, 140.0f, 186.0f}) v.Fill(S::Capsule({x, 98}, {100, 196}, 2), Solid(0x5A6A8C));
    v.Fill(S::RoundedRect({62, 186}, {138, 254}, 10), Down(0x4D8BFF, 0x2F5FD0, 186, 254));
    v.Fill(S::RoundedRect({92, 186}, {108, 254}, 2), Solid(0xFFD23F));
    v.Fill(S::RoundedRect({62, 212}, {138, 226}, 2), Solid(0xFFD23F));
    return Done(v, 5);
}

Bitmap Speaker(bool on) {
    VectorCanvas v(128, 128);
    v.Fill(S::RoundedRect({18, 46}, {46, 82}, 6), Solid(0xFFFFFF));
    v.Fill(S::Polygon({{40, 48}, {72, 20}, {72, 108}, {40, 80}}), Solid(0xFFFFFF));
    if (on) {
        // Two sound waves: arcs of 100 degrees to the right, each drawn as small convex pieces.
        for (float radius : {24.0f, 42.0f})
            for (int k = 0; k < 10; ++k) {
                // Ten pieces of 10 degrees run from 40 to 140, centred on 90, which is right. Each
                // is half a degree longer than its step, so neighbours overlap and no seam shows.
                const float a0 = 40.0f + 10.0f * static_cast<float>(k), a1 = a0 + 10.5f;
                v.Fill(S::Polygon({OnCircle({66, 64}, radius - 4, a0), OnCircle({66, 64}, radius + 4, a0),
                                   OnCircle({66, 64}, radius + 4, a1), OnCircle({66, 64}, radius - 4, a1)}),
                       Solid(0xFFFFFF));
            }
    } else {
        v.Fill(S::Capsule({84, 44}, {116, 84}, 6), Solid(0xFF4D6D));
        v.Fill(S::Capsule({116, 44}, {84, 84}, 6), Solid(0xFF4D6D));
    }
    return Done(v, 5);
}

Bitmap Shield() {
    VectorCanvas v(128, 128);
    v.Fill(S::Polygon({{64, 10}, {112, 28}, {106, 78}, {64, 118}, {22, 78}, {16, 28}}), Down(0x7FE0B0, 0x2A9D5C, 10, 118));
    // The two strokes of the tick share the point (58, 82), which joins them.
    v.Fill(S::Capsule({42, 64}, {58, 82}, 6), Solid(0xFFFFFF));
    v.Fill(S::Capsule({58, 82}, {88, 46}, 6), Solid(0xFFFFFF));
    return Done(v, 5);
}

}  // namespace

// Sector 0 is centred at the top. With `clockwise` sector 1 is centred at 60 degrees, to the
// right; without it at -60, to the left. Colours go by sector number, so the two faces mirror each
// other.
Bitmap RewardArt::WheelFace(int size, bool clockwise) {
    VectorCanvas v(size, size);
    const float s = static_cast<float>(size);
    const Vec2 c{s / 2, s / 2};
    v.Fill(S::Circle(c, s * 0.47f), Solid(0x24365C));
    for (int i = 0; i < 6; ++i) {
        const float centre = (clockwise ? 60.0f : -60.0f) * static_cast<float>(i);
        std::vector<Vec2> wedge{c};
        // Eleven points 6 degrees apart span the sector from centre - 30 to centre + 30.
        for (int k = 0; k <= 10; ++k) wedge.push_back(OnCircle(c, s * 0.45f, centre - 30.0f + 6.0f * static_cast<float>(k)));
        const unsigned colour = kSectorColours[static_cast<size_t>(i)];
        v.Fill(S::Polygon(wedge), Solid(colour));
        // A lighter inner band gives the sectors some depth.
        std::vector<Vec2> band{c};
        for (int k = 0; k <= 10; ++k) band.push_back(OnCircle(c, s * 0.2f, centre - 30.0f + 6.0f * static_cast<float>(k)));
        v.Fill(S::Polygon(band), Solid(0xFFFFFF, 0.18f));
    }
    // The dividers lie at 30, 90, 150 and so on, which are the sector edges in both directions.
    // They are painted after all the sectors so that no wedge covers half of a line.
    for (int i = 0; i < 6; ++i)
        v.Fill(S::Capsule(c, OnCircle(c, s * 0.45f, 30.0f + 60.0f * static_cast<float>(i)), s * 0.006f), Solid(0xFFFFFF, 0.9f));
    return Done(v, 0);
}

// Paints the whole field in colour a, then lays the design's other colours over it. Sizes are
// fractions of the width and height, so the design scales with the picture.
Bitmap RewardArt::CountryFlag(int country, int width, int height) {
    VectorCanvas v(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    struct Design {
        int kind;  // 0 vertical thirds, 1 horizontal thirds, 2 disc, 3 cross, 4 diagonal, 5 two bands with a star
        // Kinds 2 and 3 use only a and b; their c stays 0.
        unsigned a, b, c;
    };
    static constexpr std::array<Design, RewardArt::kFlagCount> kDesigns = {{
        {0, 0x2F5FD0, 0xFFFFFF, 0xE0313B}, {1, 0x1D2333, 0xE0313B, 0xFFC83D}, {2, 0xFFFFFF, 0xD62F4B, 0},
        {3, 0xC8102E, 0xFFFFFF, 0},        {1, 0xFFFFFF, 0x2F5FD0, 0xE0313B}, {0, 0x1E9E4A, 0xFFFFFF, 0xE0313B},
        {4, 0x1E9E4A, 0xFFD23F, 0x2F5FD0}, {5, 0xE0313B, 0xFFFFFF, 0xFFD23F}, {3, 0x2F80ED, 0xFFD23F, 0},
        {1, 0xFF8C42, 0xFFFFFF, 0x1E9E4A}, {2, 0x1E9E4A, 0xFFD23F, 0},        {0, 0x1D2333, 0xFFD23F, 0xE0313B},
        {4, 0xB05CFF, 0xFFFFFF, 0x3BCEAC}, {5, 0x2F5FD0, 0xFFD23F, 0xFFFFFF},
    }};
    // Numbers past the table wrap round, so kFlagCount gives design 0 again. A negative number
    // becomes a huge unsigned one and still lands inside the table.
    const Design& d = kDesigns[static_cast<size_t>(country) % kDesigns.size()];
    const float r = h * 0.08f;
    v.Fill(S::RoundedRect({0, 0}, {w, h}, r), Solid(d.a));
    switch (d.kind) {
        case 0:
            v.Fill(S::RoundedRect({w / 3, 0}, {w * 2 / 3, h}, 0), Solid(d.b));
            // The rounded rect gives the flag its outer corners but also rounds the inner ones.
            // The square strip on the next line fills those: at 192x128 the radius is about 10 and
            // the strip covers x 128 to 153.6.
            v.Fill(S::RoundedRect({w * 2 / 3, 0}, {w, h}, r), Solid(d.c));
            v.Fill(S::RoundedRect({w * 2 / 3, 0}, {w * 0.8f, h}, 0), Solid(d.c));
            break;
        case 1:
            v.Fill(S::RoundedRect({0, h / 3}, {w, h * 2 / 3}, 0), Solid(d.b));
            // The same trick turned sideways: the strip from two thirds to 0.8 of the height
            // squares the band's upper corners.
            v.Fill(S::RoundedRect({0, h * 2 / 3}, {w, h}, r), Solid(d.c));
            v.Fill(S::RoundedRect({0, h * 2 / 3}, {w, h * 0.8f}, 0), Solid(d.c));
            break;
        case 2: v.Fill(S::Circle({w / 2, h / 2}, h * 0.28f), Solid(d.b)); break;
        case 3:
            v.Fill(S::RoundedRect({w * 0.3f, 0}, {w * 0.42f, h}, 0), Solid(d.b));
            v.Fill(S::RoundedRect({0, h * 0.42f}, {w, h * 0.58f}, 0), Solid(d.b));
            break;
        case 4:
            v.Fill(S::Polygon({{w, 0}, {w, h}, {0, h}}), Solid(d.b));
            // The stripe runs along the triangle's long edge and covers the border between the two
            // colours.
            v.Fill(S::Capsule({0, h}, {w, 0}, h * 0.09f), Solid(d.c));
            break;
        default: {
            v.Fill(S::RoundedRect({0, h / 2}, {w, h}, r), Solid(d.b));
            v.Fill(S::RoundedRect({0, h / 2}, {w, h * 0.7f}, 0), Solid(d.b));
            std::vector<Vec2> star;
            // Even points lie on the outer radius and odd ones on the inner, 36 degrees apart,
            // with the first tip straight up. The star spans at most 0.10 to 0.44 of the height,
            // so it stays within the upper band.
            for (int i = 0; i < 10; ++i)
                star.push_back(OnCircle({w * 0.25f, h * 0.27f}, i % 2 ? h * 0.07f : h * 0.17f, 36.0f * static_cast<float>(i)));
            // A five-pointed star as a fan of triangles around its centre.
            for (int i = 0; i < 10; ++i)
                v.Fill(S::Polygon({{w * 0.25f, h * 0.27f}, star[static_cast<size_t>(i)], star[static_cast<size_t>((i + 1) % 10)]}),
                       Solid(d.c));
            break;
        }
    }
    v.Outline(3, Color::Hex(0x1B2A4A, 0.7f));
    return v.ToBitmap();
}

const RewardArt& RewardArt::Get() {
    // A function-local static is initialised once, even if several threads arrive together; later
    // calls just return it.
    static const RewardArt art = [] {
        using content::ui::SpriteFrom;
        // From the art cache, the missing ones made on worker threads; into the atlas in a fixed order.
        struct Job {
            // The recipe text goes to the cache along with the drawing function. It names the
            // variant, and the size where one is passed, so keep it in step with the call beside
            // it.
            std::string recipe;
            std::function<Bitmap()> make;
        };
        std::vector<Job> jobs = {
            {"reward wheel-face 384 clockwise", [] { return WheelFace(384, true); }},
            {"reward wheel-face 384 daily", [] { return WheelFace(384, false); }},
            {"reward wheel-rim 432", [] { return Rim(432); }},
            {"reward pointer", [] { return Pointer(); }},
            {"reward peg", [] { return Peg(); }},
            {"reward chest closed", [] { return Chest(false); }},
            {"reward chest open", [] { return Chest(true); }},
            {"reward parachute", [] { return Parachute(); }},
            {"reward speaker on", [] { return Speaker(true); }},
            {"reward speaker off", [] { return Speaker(false); }},
            {"reward shield", [] { return Shield(); }},
        };
        // Flags follow the fixed pictures. Each job copies i, because the jobs run after the loop
        // variable is gone.
        for (int i = 0; i < kFlagCount; ++i)
            jobs.push_back({"reward flag " + std::to_string(i) + " 192x128", [i] { return CountryFlag(i, 192, 128); }});
        // Sized before the work starts, so each job writes only its own slot and the vector never
        // grows meanwhile.
        std::vector<Bitmap> pics(jobs.size());
        ArtCache::Directory();  // made sure of before the workers use it
        ArtCache::ForEach(jobs.size(), [&](size_t k) { pics[k] = ArtCache::Picture(jobs[k].recipe, jobs[k].make); });
        RewardArt a;
        size_t k = 0;
        // Same order as the jobs above: a new picture needs its entry at the same position in both
        // lists, ahead of the flags, or every later sprite shifts by one.
        for (Picture* p : {&a.wheelFace,
                           &a.dailyFace,
                           &a.wheelRim,
                           &a.pointer,
                           &a.peg,
                           &a.chestClosed,
                           &a.chestOpen,
                           &a.parachute,
                           &a.soundOn,
                           &a.soundOff,
                           &a.privacy})
            *p = SpriteFrom(pics[k++]);
        // k carries on after the fixed pictures, so flags[i] is the picture of country i.
        for (int i = 0; i < kFlagCount; ++i) a.flags.push_back(SpriteFrom(pics[k++]));
        return a;
    }();
    return art;
}

}  // namespace content
