#include "engine/render/Pictures.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Png.h"

namespace engine {
namespace {

TEST(Pictures, RoundedRectHasRoundCornersAndItsBorder) {
    const Color fill(0, 1, 0), border(1, 1, 1);
    const Bitmap b = Pictures::RoundedRect(64, 32, 12, fill, 3, border);
    EXPECT_EQ(b.At(0, 0).a, 0);                   // cut corner
    EXPECT_EQ(b.At(32, 16), Rgba8::From(fill));  // middle
    EXPECT_EQ(b.At(32, 1), Rgba8::From(border));  // straight top edge: border
    EXPECT_EQ(b.At(32, 0).a, 255);
    EXPECT_EQ(b.At(3, 3).r, 255);                 // inside the rounded corner, still the border colour
    EXPECT_GT(b.At(3, 3).a, 0);
    // Transparent pixels keep the colour, so filtering does not darken the rim.
    EXPECT_EQ(b.At(0, 0).r, 255);
}

TEST(Pictures, CircleRingAndGradient) {
    const Bitmap c = Pictures::Circle(40, Color(1, 0, 0));
    EXPECT_EQ(c.At(20, 20).a, 255);
    EXPECT_EQ(c.At(1, 1).a, 0);
    EXPECT_GT(c.At(0, 20).a, 100);  // the edge at the middle of a side
    const Bitmap r = Pictures::Ring(40, 6, Color::White());
    EXPECT_EQ(r.At(20, 20).a, 0);   // hollow
    EXPECT_EQ(r.At(2, 20).a, 255);  // on the ring
    const Bitmap g = Pictures::Gradient(4, 11, Color::Black(), Color::White());
    EXPECT_EQ(g.At(0, 0).r, 0);
    EXPECT_EQ(g.At(3, 5).r, 128);
    EXPECT_EQ(g.At(0, 10).r, 255);
}

TEST(Png, RoundTripsPixelsAndReportsUnreadableFiles) {
    Bitmap b(3, 2);
    b.At(0, 0) = {255, 0, 0, 255};
    b.At(2, 1) = {0, 0, 255, 128};
    const std::string path = (std::filesystem::path(::testing::TempDir()) / "png_roundtrip.png").string();
    ASSERT_TRUE(Png::Write(path, b));
    const auto back = Png::Read(path);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->width(), 3);
    ASSERT_EQ(back->height(), 2);
    EXPECT_EQ(back->At(0, 0), b.At(0, 0));  // top row stays on top
    EXPECT_EQ(back->At(2, 1), b.At(2, 1));
    EXPECT_FALSE(Png::Read("/nonexistent/x.png").has_value());
    EXPECT_FALSE(Png::Write("/nonexistent/dir/x.png", b));
}

}  // namespace
}  // namespace engine
