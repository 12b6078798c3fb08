/*
 * Checks text measuring and placement against the font's own metrics instead of fixed pixel
 * numbers. Expected sizes are built from glyph advances, kerning, ascender, descender and line
 * height, and the bounds reported by Layout are compared with what Measure returns for the same
 * text. The fixture shares one default font between the tests of a suite, so glyphs cached by one
 * test are still there for the next. The final test needs no font and looks at the log messages
 * instead.
 */
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include "engine/Log.h"

namespace engine {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    // Runs once per suite, and TextAlignTest is a suite of its own, so it loads the font again.
    // release() hands ownership to the raw static pointer, which TearDownTestSuite deletes and
    // resets.
    static void SetUpTestSuite() { font = Font::LoadDefault().release(); }
    static void TearDownTestSuite() {
        delete font;
        font = nullptr;
    }
    // A fatal failure in SetUp keeps the test body from running, so the tests can dereference font
    // without checking it.
    void SetUp() override { ASSERT_NE(font, nullptr) << "DejaVuSans.ttf (fonts-dejavu-core) is needed"; }
    static Font* font;
};
Font* TextLayoutTest::font = nullptr;

TEST_F(TextLayoutTest, MeasureAddsAdvancesAndLines) {
    EXPECT_EQ(TextLayout::Measure(*font, "", 30), Vec2());
    const float a = font->GetGlyph(U'A', 30).advance, v = font->GetGlyph(U'V', 30).advance;
    const Vec2 av = TextLayout::Measure(*font, "AV", 30);
    EXPECT_FLOAT_EQ(av.x, a + v + font->Kerning(U'A', U'V', 30));
    const Font::Metrics m = font->GetMetrics(30);
    // The descender is negative below the baseline, so subtracting it adds the depth under the
    // line. One line is this tall; each further line adds lineHeight.
    EXPECT_FLOAT_EQ(av.y, m.ascender - m.descender);
    const Vec2 two = TextLayout::Measure(*font, "AV\nA", 30);
    EXPECT_FLOAT_EQ(two.x, av.x);  // the widest line
    EXPECT_FLOAT_EQ(two.y, av.y + m.lineHeight);
    // Canvas units at 2 pixels per unit: rendered at 60 px, measured in units.
    const Vec2 scaled = TextLayout::Measure(*font, "Redline", 30, 2.0f);
    EXPECT_NEAR(scaled.x, TextLayout::Measure(*font, "Redline", 60).x / 2, 1e-3f);
    EXPECT_EQ(TextLayout::PixelSize(30, 2.0f), 60);
}

struct AlignCase {
    HorizontalAlign h;
    VerticalAlign v;
};

// Inherits the shared font and adds the alignment pair as parameter; the body runs once for each
// AlignCase listed below.
class TextAlignTest : public TextLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTest, BlockSitsWhereTheAlignmentSays) {
    const Rect rect{50, 100, 400, 200};
    TextStyle style;
    style.size = 32;
    style.align = GetParam().h;
    style.verticalAlign = GetParam().v;
    Rect bounds;
    const auto glyphs = TextLayout::Layout(*font, "Merge 12", rect, style, 1.0f, &bounds);
    ASSERT_EQ(glyphs.size(), 7u);  // the space has no pixels
    const Vec2 size = TextLayout::Measure(*font, "Merge 12", 32);
    EXPECT_NEAR(bounds.width, size.x, 1e-3f);
    EXPECT_NEAR(bounds.height, size.y, 1e-3f);
    // The rect spans x 50..450 and y 100..300, so its centre is (250, 200). A centred block of
    // width w therefore starts at 250 - w / 2, and a right-aligned one at 450 - w.
    const float wantX = style.align == HorizontalAlign::Left ? rect.x
                        : style.align == HorizontalAlign::Center ? rect.Center().x - size.x / 2
                                                                 : rect.Right() - size.x;
    const float wantY = style.verticalAlign == VerticalAlign::Top ? rect.y
                        : style.verticalAlign == VerticalAlign::Middle ? rect.Center().y - size.y / 2
                                                                       : rect.Bottom() - size.y;
    EXPECT_NEAR(bounds.x, wantX, 1e-3f);
    EXPECT_NEAR(bounds.y, wantY, 1e-3f);
    EXPECT_NEAR(glyphs.front().pen.x, wantX, 1e-3f);  // 'M' starts at the pen
    // pen.y is the baseline, not the top of the glyph: it lies one ascender below the top of the
    // block.
    EXPECT_NEAR(glyphs.front().pen.y, wantY + font->GetMetrics(32).ascender, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextAlignTest,
                         ::testing::Values(AlignCase{HorizontalAlign::Left, VerticalAlign::Top},
                                           AlignCase{HorizontalAlign::Center, VerticalAlign::Middle},
                                           AlignCase{HorizontalAlign::Right, VerticalAlign::Bottom},
                                           AlignCase{HorizontalAlign::Center, VerticalAlign::Bottom}));

TEST_F(TextLayoutTest, WrapBreaksAtSpacesWithinTheWidth) {
    const std::string text = "Collect five times the purse";
    const float oneLine = TextLayout::Measure(*font, text, 30).x;
    // Two lines of this width hold at most 0.9 of the text, and the space dropped at a break is
    // too small to make up the rest, so at least three lines are needed.
    const float width = oneLine * 0.45f;
    TextStyle style;
    style.size = 30;
    style.wrap = true;
    Rect bounds;
    const auto glyphs = TextLayout::Layout(*font, text, {0, 0, width, 500}, style, 1.0f, &bounds);
    EXPECT_EQ(glyphs.size(), 24u);  // every letter placed, none lost at a break
    EXPECT_LE(bounds.width, width);
    const Font::Metrics m = font->GetMetrics(30);
    // Inverts the block height, (ascender - descender) + (lines - 1) * lineHeight, to recover the
    // line count; rounding absorbs float error.
    const int lines = static_cast<int>(std::lround((bounds.height - (m.ascender - m.descender)) / m.lineHeight)) + 1;
    EXPECT_GE(lines, 3);
    // Measure with a wrap width must break the lines just as Layout does, or the two sizes would
    // differ.
    EXPECT_EQ(TextLayout::Measure(*font, text, 30, 1.0f, width), Vec2(bounds.width, bounds.height));
    // A word longer than the width is cut, not dropped.
    const auto cut = TextLayout::Layout(*font, "WWWWWWWW", {0, 0, 60, 500}, style, 1.0f, &bounds);
    EXPECT_EQ(cut.size(), 8u);
    EXPECT_LE(bounds.width, 60);
}

TEST_F(TextLayoutTest, GlyphsAreCachedPerSizeAndOutline) {
    // Counted relative to now because other tests of the suite may already have filled the shared
    // font's cache. Size 41 is used only here, so the first request must add an entry.
    const size_t before = font->cachedGlyphCount();
    const Font::Glyph& g = font->GetGlyph(U'Q', 41);
    // The same address proves a cache hit. The reference g is read again after another glyph is
    // added, so cached glyphs must not move when the cache grows.
    EXPECT_EQ(&font->GetGlyph(U'Q', 41), &g);
    EXPECT_EQ(font->cachedGlyphCount(), before + 1);
    const Font::Glyph& outlined = font->GetGlyph(U'Q', 41, 3);
    EXPECT_EQ(font->cachedGlyphCount(), before + 2);
    ASSERT_TRUE(g.HasPixels());
    ASSERT_TRUE(outlined.HasPixels());
    // An outline of 3 widens the glyph by 3 on each side, 6 in all; the tolerance allows for
    // rounding to whole pixels.
    EXPECT_NEAR(outlined.width, g.width + 6, 2);  // the rim adds the outline on both sides
    EXPECT_NEAR(outlined.left, g.left - 3, 1);
    EXPECT_FALSE(font->GetGlyph(U' ', 41).HasPixels());
    // A space draws nothing but still has to move the pen on.
    EXPECT_GT(font->GetGlyph(U' ', 41).advance, 0);
}

TEST(Font, MissingFileIsReportedWithThePackageToInstall) {
    // Must exist before the calls below, so that their messages are captured.
    LogCapture log;
    EXPECT_EQ(Font::FindFile("NoSuchFont-Redline.ttf"), "");
    EXPECT_TRUE(log.Contains("fonts-dejavu-core"));
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
    EXPECT_TRUE(log.Contains("/nonexistent/font.ttf"));
}

}  // namespace
}  // namespace engine
