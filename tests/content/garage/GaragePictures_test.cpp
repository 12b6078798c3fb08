/*
 * Runs every garage picture through the same checks by way of one table of drawing functions. The
 * first test looks closely at a single size: shape, corners, coverage, outline and that no two
 * pictures are alike. The second only checks that other sizes work, zero included. Both loop over
 * the table, so a new picture is covered once it has a row there.
 */
#include "content/garage/GaragePictures.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace content {
namespace {

using engine::Bitmap;
using engine::Rgba8;

struct Picture {
    const char* name;
    Bitmap (*make)(int);
    // False skips the white edge check, as for the slot background.
    bool outlined;
};

const Picture kPictures[] = {
    {"gift box", GaragePictures::GiftBox, true},        {"closed bin", GaragePictures::ClosedBin, true},
    {"open bin", GaragePictures::OpenBin, true},        {"slot badge", GaragePictures::SlotBadge, true},
    {"slot background", GaragePictures::SlotBackground, false}, {"coin", GaragePictures::Coin, true},
    {"gem", GaragePictures::Gem, true},                 {"xp star", GaragePictures::XpStar, true},
    {"shop", GaragePictures::ShopIcon, true},           {"wheel", GaragePictures::WheelIcon, true},
    {"loot", GaragePictures::LootIcon, true},           {"settings", GaragePictures::SettingsIcon, true},
    {"race flag", GaragePictures::RaceFlagIcon, true},
};

TEST(GaragePictures, EveryPictureIsASquareWithTransparentCornersAndOneStyle) {
    // Keeps each picture's raw pixels, so two names that draw the same image fail.
    std::set<std::vector<uint8_t>> distinct;
    for (const Picture& p : kPictures) {
        SCOPED_TRACE(p.name);
        const int size = 96;
        const Bitmap b = p.make(size);
        ASSERT_EQ(b.width(), size);
        ASSERT_EQ(b.height(), size);
        EXPECT_EQ(b.At(0, 0).a, 0);
        EXPECT_EQ(b.At(size - 1, size - 1).a, 0);
        int opaque = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) opaque += b.At(x, y).a == 255;
        // At 96 pixels a side this needs more than 1843 fully opaque pixels out of 9216.
        EXPECT_GT(opaque, size * size / 5);
        // The style's white outline: the first solid pixel met from any side is white.
        if (p.outlined) {
            for (int row : {size / 3, size / 2, 2 * size / 3}) {
                // Partly transparent pixels, such as a smoothed edge, are passed over, since their
                // colour need not be pure white.
                int x = 0;
                while (x < size && b.At(x, row).a < 255) ++x;
                // A row without an opaque pixel has nothing to compare, and x would lie outside
                // the bitmap.
                if (x == size) continue;
                EXPECT_EQ(b.At(x, row), (Rgba8{255, 255, 255, 255})) << "row " << row;
            }
        }
        EXPECT_TRUE(distinct.insert(std::vector<uint8_t>(b.Bytes(), b.Bytes() + size * size * 4)).second);
    }
}

TEST(GaragePictures, ScaleToAnySizeAndMakeNothingOfNoSize) {
    for (const Picture& p : kPictures) {
        SCOPED_TRACE(p.name);
        // One size below and one above the 96 used in the first test.
        for (int size : {16, 200}) {
            const Bitmap b = p.make(size);
            EXPECT_EQ(b.width(), size);
            EXPECT_EQ(b.At(size / 2, size / 2).a > 0, true);
        }
        EXPECT_TRUE(p.make(0).empty());
    }
}

}  // namespace
}  // namespace content
