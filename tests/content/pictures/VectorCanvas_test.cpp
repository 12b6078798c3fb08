/*
 * Draws small pictures on a VectorCanvas, turns each into a bitmap and reads single pixels back.
 * The coordinates are chosen so that a pixel's expected colour or coverage can be worked out by
 * hand. Together the tests cover filling, joined shapes, gradients, outlines, the colour of
 * transparent pixels and drawing one picture over another.
 */
#include "content/pictures/VectorCanvas.h"

#include <gtest/gtest.h>

namespace content {
namespace {

using engine::Color;
using engine::Rgba8;
using engine::Vec2;
using Paint = VectorCanvas::Paint;

TEST(VectorCanvas, FillsShapesWithSoftEdges) {
    struct Case {
        const char* name;
        VectorShape shape;
    };
    // The fractional sizes put edges inside pixels, which makes partly covered ones certain: the
    // circle's right edge lies at 32 + 20.3 = 52.3, inside pixel 52. The polygon comes in both
    // windings because the fill must not depend on the order of its points.
    const Case cases[] = {
        {"circle", VectorShape::Circle({32, 32}, 20.3f)},
        {"ellipse", VectorShape::Ellipse({32, 32}, {20.3f, 14})},
        {"rounded rect", VectorShape::RoundedRect({12.3f, 12.3f}, {51.7f, 51.7f}, 10)},
        {"capsule", VectorShape::Capsule({32, 20}, {32, 44}, 12.3f)},
        {"clockwise polygon", VectorShape::Polygon({{12.3f, 12.3f}, {51.7f, 12.3f}, {51.7f, 51.7f}, {12.3f, 51.7f}})},
        {"counter-clockwise polygon", VectorShape::Polygon({{12.3f, 12.3f}, {12.3f, 51.7f}, {51.7f, 51.7f}, {51.7f, 12.3f}})},
        {"ring", VectorShape::Ring({32, 32}, 20.3f, 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VectorCanvas canvas(64, 64);
        canvas.Fill(c.shape, Paint::Solid(Color::Hex(0xFF0000)));
        const engine::Bitmap b = canvas.ToBitmap();
        EXPECT_EQ(b.At(0, 0).a, 0);
        EXPECT_EQ(b.At(63, 63).a, 0);
        // Distance is negative inside a shape, and below -1 the pixel is clear of the soft edge.
        // The ring has a hole in the middle, so row 14 is read instead, about 17.5 px above the
        // centre and within the band.
        const Rgba8 inside = b.At(32, c.shape.Distance({32.5f, 32.5f}) < -1 ? 32 : 14);
        EXPECT_EQ(inside.a, 255);
        EXPECT_EQ(inside.r, 255);
        EXPECT_EQ(inside.g, 0);
        // Somewhere along the edge a pixel is partly covered.
        bool partial = false;
        for (int x = 0; x < 64; ++x) partial = partial || (b.At(x, 32).a > 0 && b.At(x, 32).a < 255);
        EXPECT_TRUE(partial);
    }
}

// The shared edge at x 10.5 cuts pixel 10 in half. Filled one after the other, the halves cover
// 0.5 + 0.5 x 0.5 = 0.75 of it; filled together they cover it fully.
TEST(VectorCanvas, ShapesFilledTogetherLeaveNoSeam) {
    const VectorShape left = VectorShape::Polygon({{0, 0}, {10.5f, 0}, {10.5f, 8}, {0, 8}});
    const VectorShape right = VectorShape::Polygon({{10.5f, 0}, {20, 0}, {20, 8}, {10.5f, 8}});
    VectorCanvas together(20, 8), apart(20, 8);
    together.Fill({left, right}, Paint::Solid(Color::White()));
    apart.Fill(left, Paint::Solid(Color::White()));
    apart.Fill(right, Paint::Solid(Color::White()));
    EXPECT_EQ(together.ToBitmap().At(10, 4).a, 255);
    EXPECT_LT(apart.ToBitmap().At(10, 4).a, 255);  // what the union is for
}

TEST(VectorCanvas, GradientsRunFromTopToBottom) {
    VectorCanvas canvas(4, 100);
    // The polygon reaches one pixel past the canvas on every side, so no soft edge touches the
    // pixels read below.
    canvas.Fill(VectorShape::Polygon({{-1, -1}, {5, -1}, {5, 101}, {-1, 101}}), Paint::Vertical(Color::Black(), Color::White(), 0, 100));
    const engine::Bitmap b = canvas.ToBitmap();
    EXPECT_LT(b.At(2, 0).r, 5);
    EXPECT_NEAR(b.At(2, 50).r, 128, 3);
    EXPECT_GT(b.At(2, 99).r, 250);
}

TEST(VectorCanvas, OutlineGoesAroundAndUnderTheDrawing) {
    VectorCanvas canvas(64, 64);
    canvas.Fill(VectorShape::Circle({32, 32}, 16), Paint::Solid(Color::Hex(0x0000FF)));
    // The circle ends 16 px from its centre and the band 6 px further, at 22. The pixel 19 px up
    // is therefore in the band, the one 25 px up outside it.
    canvas.Outline(6, Color::White());
    const engine::Bitmap b = canvas.ToBitmap();
    EXPECT_EQ(b.At(32, 32), (Rgba8{0, 0, 255, 255}));              // the drawing stays on top
    EXPECT_EQ(b.At(32, 32 - 19), (Rgba8{255, 255, 255, 255}));     // 3 px outside the circle
    EXPECT_EQ(b.At(32, 32 - 25).a, 0);                             // beyond the band
}

// Texture filtering mixes in the colour of transparent neighbours, so black ones would give the
// shape a dark fringe.
TEST(VectorCanvas, TransparentEdgesKeepTheShapesColour) {
    VectorCanvas canvas(16, 16);
    canvas.Fill(VectorShape::Circle({8, 8}, 4), Paint::Solid(Color::Hex(0xFF0000)));
    const engine::Bitmap b = canvas.ToBitmap();
    const Rgba8 outside = b.At(8, 2);  // transparent, two pixels from the edge
    EXPECT_EQ(outside.a, 0);
    EXPECT_GT(outside.r, 200);
    EXPECT_EQ(outside.g, 0);
}

TEST(VectorCanvas, DrawsPicturesOverWhatIsThere) {
    VectorCanvas under(8, 8), over(4, 4);
    under.Fill(VectorShape::Polygon({{0, 0}, {8, 0}, {8, 8}, {0, 8}}), Paint::Solid(Color::Hex(0x0000FF)));
    over.Fill(VectorShape::Polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}}), Paint::Solid(Color{1, 0, 0, 0.5f}));
    // The small picture covers pixels 2 to 5 both ways, so (0, 0) stays blue. At (3, 3) half red
    // over blue gives about 128 and 127, and the result stays opaque.
    under.Draw(over.ToBitmap(), 2, 2);
    const engine::Bitmap b = under.ToBitmap();
    EXPECT_EQ(b.At(0, 0), (Rgba8{0, 0, 255, 255}));
    const Rgba8 mixed = b.At(3, 3);
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_NEAR(mixed.b, 127, 2);
    EXPECT_EQ(mixed.a, 255);
}

}  // namespace
}  // namespace content
