/*
 * Draws the garage's pictures at any requested size and returns them as bitmaps. Icon maps a 100 x
 * 100 grid onto the canvas and keeps a band free around it; the icon functions fill shapes from
 * back to front in grid units and end with Finish, which adds the white outline. Shapes painted
 * later cover earlier ones, so the order of the fills is part of the drawing. SlotBackground works
 * on the bare canvas instead and has no outline. A size of zero or less is treated as zero.
 */
#include "content/garage/GaragePictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/pictures/VectorCanvas.h"

namespace content {

using engine::Bitmap;
using engine::Color;
using engine::Vec2;
using Paint = VectorCanvas::Paint;
using Shape = VectorShape;

namespace {

// The style: shapes are laid out on a 100 x 100 grid inside the outline band.
constexpr float kOutline = 0.055f;  // of the size
const Color kWhite = Color::White();

// Pairs one canvas with the grid-to-pixel mapping. The shape helpers take grid units and return
// pixel shapes; they change nothing, while Fill, Shaded and Finish paint.
class Icon {
public:
    explicit Icon(int size) : canvas_(std::max(size, 0), std::max(size, 0)), size_(static_cast<float>(std::max(size, 0))) {
        // The grid spans the square minus the outline band on each side.
        margin_ = size_ * kOutline * 1.2f;
        // At size 200 the margin is 13.2 and a unit 1.736 pixels, so grid point (50, 50) lands on
        // pixel 100, the centre. The outline is 11 wide, so the factor 1.2 leaves a little spare.
        unit_ = (size_ - 2 * margin_) / 100.0f;
    }

    Vec2 P(float x, float y) const { return {margin_ + x * unit_, margin_ + y * unit_}; }
    float L(float v) const { return v * unit_; }

    Shape Rect(float x0, float y0, float x1, float y1, float r) const { return Shape::RoundedRect(P(x0, y0), P(x1, y1), L(r)); }
    Shape Circle(float x, float y, float r) const { return Shape::Circle(P(x, y), L(r)); }
    Shape Ellipse(float x, float y, float rx, float ry) const { return Shape::Ellipse(P(x, y), {L(rx), L(ry)}); }
    Shape Poly(std::initializer_list<Vec2> grid) const {
        std::vector<Vec2> pts;
        for (Vec2 g : grid) pts.push_back(P(g.x, g.y));
        return Shape::Polygon(std::move(pts));
    }
    Shape Poly(const std::vector<Vec2>& grid) const {
        std::vector<Vec2> pts;
        for (Vec2 g : grid) pts.push_back(P(g.x, g.y));
        return Shape::Polygon(std::move(pts));
    }
    Shape Line(float x0, float y0, float x1, float y1, float r) const { return Shape::Capsule(P(x0, y0), P(x1, y1), L(r)); }
    // A rectangle of half size (hx, hy) turned by `degrees` about (x, y).
    Shape Turned(float x, float y, float hx, float hy, float degrees) const {
        // Corners are turned in grid units and mapped by Poly afterwards. As y grows downwards, a
        // positive angle turns clockwise: at 90 degrees (hx, 0) goes to (0, hx), below the centre.
        const float a = degrees * engine::kDeg2Rad, c = std::cos(a), s = std::sin(a);
        std::vector<Vec2> pts;
        for (Vec2 k : {Vec2{-hx, -hy}, Vec2{hx, -hy}, Vec2{hx, hy}, Vec2{-hx, hy}})
            pts.push_back({x + k.x * c - k.y * s, y + k.x * s + k.y * c});
        return Poly(pts);
    }

    void Fill(const Shape& s, Color c) { canvas_.Fill(s, Paint::Solid(c)); }
    void Fill(std::initializer_list<Shape> s, Color c) { canvas_.Fill(s, Paint::Solid(c)); }
    void Fill(const std::vector<Shape>& s, Color c) { canvas_.Fill(s, Paint::Solid(c)); }
    // Light at the top, the colour itself at the bottom: the one shading the style allows.
    void Shaded(std::initializer_list<Shape> s, Color c, float y0, float y1) {
        // y0 and y1 are grid rows; P turns them into pixels so the gradient follows the shape at
        // any size.
        canvas_.Fill(s, Paint::Vertical(Color::Lerp(c, kWhite, 0.25f), c, P(0, y0).y, P(0, y1).y));
    }

    // Call it once, after the last fill, so the outline surrounds the whole drawing.
    Bitmap Finish(bool outline = true) {
        if (outline) canvas_.Outline(size_ * kOutline, kWhite);
        return canvas_.ToBitmap();
    }

private:
    VectorCanvas canvas_;
    float size_, margin_ = 0, unit_ = 1;
};

// Five-pointed star as convex pieces: a pentagon and five points.
std::vector<Shape> Star(const Icon& icon, float cx, float cy, float outer, float inner) {
    std::vector<Vec2> out(5), in(5);
    for (int i = 0; i < 5; ++i) {
        const float a = (-90.0f + 72.0f * static_cast<float>(i)) * engine::kDeg2Rad;
        // The inner corner lies 36 degrees after its tip, half of the 72 between tips. So tip 0 is
        // at -90 and its neighbours are inner corners 4 and 0, which is what (i + 4) % 5 picks
        // below.
        const float b = a + 36.0f * engine::kDeg2Rad;
        out[static_cast<size_t>(i)] = {cx + outer * std::cos(a), cy + outer * std::sin(a)};
        in[static_cast<size_t>(i)] = {cx + inner * std::cos(b), cy + inner * std::sin(b)};
    }
    std::vector<Shape> pieces{icon.Poly(in)};
    for (size_t i = 0; i < 5; ++i) pieces.push_back(icon.Poly({in[(i + 4) % 5], out[i], in[i]}));
    return pieces;
}

void Bin(Icon& icon, bool open) {
    const Color body = Color::Hex(0x2FB37A), dark = Color::Hex(0x1E8A5B), lid = Color::Hex(0x3FCB8C);
    icon.Shaded({icon.Poly({{20, 30}, {80, 30}, {74, 96}, {26, 96}})}, body, 30, 96);
    // The lower ends move towards the middle with the narrowing body: the rib at 38 ends at 39.8,
    // the one at 62 at 60.2, and the middle one stays straight.
    for (float x : {38.0f, 50.0f, 62.0f}) icon.Fill(icon.Line(x, 44, x - (x - 50) * 0.15f, 84, 3.2f), dark);
    if (open) {
        icon.Fill(icon.Rect(22, 28, 78, 36, 3), Color::Hex(0x145C3C));
        // The lid lifted and tipped back.
        icon.Fill(icon.Turned(36, 14, 30, 5, -28), lid);
        icon.Fill(icon.Turned(31, 6, 8, 3.5f, -28), lid);
    } else {
        icon.Fill(icon.Rect(14, 20, 86, 32, 5), lid);
        icon.Fill(icon.Rect(40, 10, 60, 21, 4), lid);
    }
}

}  // namespace

Bitmap GaragePictures::GiftBox(int size) {
    Icon icon(size);
    const Color red = Color::Hex(0xE8384F), lid = Color::Hex(0xF5566B), ribbon = Color::Hex(0xFFD23F);
    // Bow: two loops and a knot above the lid.
    icon.Fill({icon.Turned(34, 20, 15, 9, 25), icon.Turned(66, 20, 15, 9, -25)}, ribbon);
    icon.Fill({icon.Turned(34, 20, 7, 3.5f, 25), icon.Turned(66, 20, 7, 3.5f, -25)}, Color::Hex(0xE0A800));
    icon.Shaded({icon.Rect(14, 48, 86, 96, 6)}, red, 48, 96);
    icon.Shaded({icon.Rect(8, 30, 92, 50, 6)}, lid, 30, 50);
    icon.Fill({icon.Rect(43, 30, 57, 96, 2), icon.Circle(50, 28, 8)}, ribbon);
    // A shadow just under the lid, laid on after the ribbon so it darkens that as well.
    icon.Fill(icon.Rect(14, 49, 86, 53, 0), Color{0, 0, 0, 0.15f});
    return icon.Finish();
}

Bitmap GaragePictures::ClosedBin(int size) {
    Icon icon(size);
    Bin(icon, false);
    return icon.Finish();
}

Bitmap GaragePictures::OpenBin(int size) {
    Icon icon(size);
    Bin(icon, true);
    return icon.Finish();
}

Bitmap GaragePictures::SlotBadge(int size) {
    Icon icon(size);
    icon.Fill(icon.Circle(50, 50, 50), Color::Hex(0xFFC83D));
    icon.Shaded({icon.Circle(50, 50, 40)}, Color::Hex(0x233259), 10, 90);
    return icon.Finish();
}

Bitmap GaragePictures::SlotBackground(int size) {
    VectorCanvas c(std::max(size, 0), std::max(size, 0));
    const float s = static_cast<float>(std::max(size, 0));
    c.Fill(Shape::RoundedRect({0, 0}, {s, s}, s * 0.14f), Paint::Solid(Color::Hex(0x2A303C)));
    c.Fill(Shape::RoundedRect({s * 0.03f, s * 0.03f}, {s * 0.97f, s * 0.97f}, s * 0.12f),
           Paint::Vertical(Color::Hex(0x48505F), Color::Hex(0x3A414E), 0, s));
    // Bay markings: the two side lines and a stop line.
    const Color paint = Color{1, 1, 1, 0.75f};
    // The lines are fractions of the size: at 200 the left one covers x 20 to 30 and y 32 to 168.
    // All three go in one call because the paint is translucent and separate fills would lay it
    // twice where they meet.
    c.Fill({Shape::RoundedRect({s * 0.1f, s * 0.16f}, {s * 0.15f, s * 0.84f}, s * 0.02f),
            Shape::RoundedRect({s * 0.85f, s * 0.16f}, {s * 0.9f, s * 0.84f}, s * 0.02f),
            Shape::RoundedRect({s * 0.1f, s * 0.79f}, {s * 0.9f, s * 0.84f}, s * 0.02f)},
           Paint::Solid(paint));
    return c.ToBitmap();
}

Bitmap GaragePictures::Coin(int size) {
    Icon icon(size);
    icon.Fill(icon.Circle(50, 50, 50), Color::Hex(0xE39B00));
    // The face sits 3 units higher than the disc behind it, which leaves a rim of 1 unit at the
    // top and 7 at the bottom.
    icon.Shaded({icon.Circle(50, 47, 46)}, Color::Hex(0xFFC83D), 0, 95);
    icon.Fill(icon.Circle(50, 47, 35), Color::Hex(0xF2AE16));
    icon.Fill(Star(icon, 50, 48, 26, 11), Color::Hex(0xFFE27A));
    return icon.Finish();
}

Bitmap GaragePictures::Gem(int size) {
    Icon icon(size);
    // Crown (three facets) over the pavilion (three facets), light from the upper left.
    const Vec2 tl{26, 14}, tr{74, 14}, l{4, 38}, r{96, 38}, bottom{50, 96}, ml{36, 38}, mr{64, 38};
    icon.Fill(icon.Poly({tl, ml, l}), Color::Hex(0x9FF3FF));
    icon.Fill(icon.Poly({tl, tr, mr, ml}), Color::Hex(0x6FE3FA));
    icon.Fill(icon.Poly({tr, r, mr}), Color::Hex(0x3DC4EB));
    icon.Fill(icon.Poly({l, ml, bottom}), Color::Hex(0x39B5E8));
    icon.Fill(icon.Poly({ml, mr, bottom}), Color::Hex(0x1E90D6));
    icon.Fill(icon.Poly({mr, r, bottom}), Color::Hex(0x166FB8));
    icon.Fill(icon.Line(30, 20, 40, 20, 2.5f), Color{1, 1, 1, 0.85f});
    return icon.Finish();
}

Bitmap GaragePictures::XpStar(int size) {
    Icon icon(size);
    // Centred at 53, not 50: the upper tip reaches y 1 and the lower two about 95, so the star
    // stays on the grid.
    icon.Fill(Star(icon, 50, 53, 52, 22), Color::Hex(0xFF9F1C));
    icon.Fill(Star(icon, 50, 53, 34, 15), Color::Hex(0xFFD23F));
    return icon.Finish();
}

Bitmap GaragePictures::ShopIcon(int size) {
    Icon icon(size);
    // A shop front under a striped awning.
    icon.Shaded({icon.Rect(12, 40, 88, 96, 5)}, Color::Hex(0x4D8DF0), 40, 96);
    icon.Fill(icon.Rect(22, 56, 50, 96, 3), Color::Hex(0x1F4FA8));
    icon.Fill(icon.Rect(58, 56, 80, 78, 3), Color::Hex(0xBFE3FF));
    const Color stripes[2] = {Color::Hex(0xF0455A), Color::White()};
    for (int i = 0; i < 5; ++i) {
        // Five stripes of 18.4 span x 4 to 96, and a circle of half that width rounds off the
        // lower end. The odd count makes both outer stripes the same colour.
        const float x0 = 4 + 18.4f * static_cast<float>(i), x1 = x0 + 18.4f;
        const Color col = stripes[i % 2];
        icon.Fill({icon.Poly({{x0 + 4, 8}, {x1 - 4 + 0.5f, 8}, {x1, 34}, {x0, 34}}), icon.Circle((x0 + x1) * 0.5f, 34, 9.2f)}, col);
    }
    icon.Fill(icon.Rect(8, 4, 92, 12, 4), Color::Hex(0xC9283C));
    return icon.Finish();
}

Bitmap GaragePictures::WheelIcon(int size) {
    Icon icon(size);
    const Color sectors[6] = {Color::Hex(0xF0455A), Color::Hex(0xFFD23F), Color::Hex(0x43B047),
                              Color::Hex(0x2F80ED), Color::Hex(0x9B51E0), Color::Hex(0xFF9F1C)};
    icon.Fill(icon.Circle(50, 54, 46), Color::Hex(0x2A303C));
    for (int i = 0; i < 6; ++i) {
        std::vector<Vec2> pts{{50, 54}};
        // Seven arc points 10 degrees apart close a 60-degree sector. The -90 makes sector 0 start
        // at the top and run clockwise to -30.
        for (int k = 0; k <= 6; ++k) {
            const float a = (60.0f * static_cast<float>(i) + 10.0f * static_cast<float>(k) - 90.0f) * engine::kDeg2Rad;
            pts.push_back({50 + 40 * std::cos(a), 54 + 40 * std::sin(a)});
        }
        icon.Fill(icon.Poly(pts), sectors[i]);
    }
    icon.Fill(icon.Circle(50, 54, 9), kWhite);
    icon.Fill(icon.Circle(50, 54, 5), Color::Hex(0x2A303C));
    icon.Fill(icon.Poly({{40, 0}, {60, 0}, {50, 18}}), Color::Hex(0xFFC83D));
    return icon.Finish();
}

Bitmap GaragePictures::LootIcon(int size) {
    Icon icon(size);
    const Color wood = Color::Hex(0xB5651D), gold = Color::Hex(0xFFC83D);
    icon.Shaded({icon.Rect(8, 46, 92, 94, 6)}, wood, 46, 94);
    icon.Shaded({icon.Rect(8, 22, 92, 48, 6), icon.Ellipse(50, 26, 42, 18)}, Color::Hex(0xC97A2B), 8, 48);
    // The straps start at y 14, just inside the curved lid, whose edge is near 12.6 at x 22. The
    // dark seam and the lock plate are painted after them and must stay on top.
    icon.Fill({icon.Rect(22, 14, 32, 94, 2), icon.Rect(68, 14, 78, 94, 2)}, gold);
    icon.Fill(icon.Rect(8, 44, 92, 50, 0), Color::Hex(0x7A3E0C));
    icon.Fill(icon.Rect(40, 38, 60, 62, 5), gold);
    icon.Fill(icon.Circle(50, 48, 4), Color::Hex(0x7A3E0C));
    return icon.Finish();
}

Bitmap GaragePictures::SettingsIcon(int size) {
    Icon icon(size);
    // Eight teeth: four bars across a disc.
    std::vector<Shape> gear{icon.Circle(50, 50, 37)};
    // Turned takes half sizes, so a bar reaches 49 units both ways and sticks out 12 past the
    // disc. Turning by 0, 45, 90 and 135 degrees gives eight ends.
    for (int i = 0; i < 4; ++i) gear.push_back(icon.Turned(50, 50, 49, 10, 45.0f * static_cast<float>(i)));
    icon.Fill(gear, Color::Hex(0x6C7A89));
    icon.Fill(icon.Circle(50, 50, 27), Color::Hex(0x8A99A8));
    icon.Fill(icon.Circle(50, 50, 14), Color::Hex(0x3B4552));
    return icon.Finish();
}

Bitmap GaragePictures::RaceFlagIcon(int size) {
    Icon icon(size);
    icon.Fill(icon.Line(16, 8, 16, 96, 5), Color::Hex(0x5A6270));
    // A chequered flag, leaning into the wind: 4 x 3 cells of a parallelogram.
    const float x0 = 20, y0 = 10, w = 72, h = 48, lean = 8;
    // Maps flag fractions (0 to 1) to the grid, with the right end 8 units lower: at(0, 0) is (20,
    // 10) and at(1, 0) is (92, 18).
    const auto at = [&](float u, float v) { return Vec2{x0 + u * w, y0 + v * h + lean * u}; };
    icon.Fill(icon.Poly({at(0, 0), at(1, 0), at(1, 1), at(0, 1)}), kWhite);
    std::vector<Shape> dark;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            // Even cells stay white because the cloth is already filled; six of the twelve are
            // dark, gathered for one fill.
            if ((row + col) % 2 == 0) continue;
            const float u0 = col / 4.0f, u1 = (col + 1) / 4.0f, v0 = row / 3.0f, v1 = (row + 1) / 3.0f;
            dark.push_back(icon.Poly({at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)}));
        }
    icon.Fill(dark, Color::Hex(0x1C1F26));
    icon.Fill(icon.Circle(16, 8, 6), Color::Hex(0xFFC83D));
    return icon.Finish();
}

}  // namespace content
