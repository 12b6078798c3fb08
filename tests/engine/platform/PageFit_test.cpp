#include <gtest/gtest.h>

#include <limits>

#include "engine/platform/PageFit.h"

using engine::PageFit;

TEST(PageFitTest, PortraitColumnOfThePageWithDevicePixels) {
    struct Case {
        float pageW, pageH, ratio;
        PageFit want;
    };
    const Case cases[] = {
        {540, 960, 1, {540, 960, 540, 960}},         // the layout's own size
        {390, 844, 3, {390, 844, 1170, 2532}},       // a tall phone: the whole page, three pixels a point
        {412, 915, 2.625f, {412, 915, 1082, 2402}},  // a fractional ratio rounds the buffer
        {1920, 1080, 1, {607, 1080, 607, 1080}},     // a wide desktop page: a portrait column
        {1280, 720, 1.5f, {405, 720, 608, 1080}},
        {600, 960, 2, {540, 960, 1080, 1920}},      // a little wider than the layout
        {300.7f, 500.9f, 1, {281, 500, 281, 500}},  // CSS sizes are whole pixels
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PageFit::For({c.pageW, c.pageH}, c.ratio), c.want) << c.pageW << " x " << c.pageH << " @" << c.ratio;
    }
}

TEST(PageFitTest, DegeneratePagesStillGiveACanvas) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(PageFit::For({0, 0}, 2), (PageFit{1, 1, 2, 2}));
    EXPECT_EQ(PageFit::For({-5, 100}, 1), (PageFit{1, 100, 1, 100}));
    EXPECT_EQ(PageFit::For({540, 960}, 0), (PageFit{540, 960, 540, 960}));
    EXPECT_EQ(PageFit::For({540, 960}, nan), (PageFit{540, 960, 540, 960}));
    EXPECT_EQ(PageFit::For({nan, nan}, 1), (PageFit{1, 1, 1, 1}));
}
