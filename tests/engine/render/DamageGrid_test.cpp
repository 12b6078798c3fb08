/*
 * Checks which parts of the screen DamageGrid asks to draw again when a frame differs from the one
 * before. A frame is Begin, one Add for each draw in drawing order, then Finish, which gives the
 * rectangles. The grid remembers the previous frame, so a test first feeds a scene and then a
 * changed one to the same grid. The rectangles must cover what changed and stay within an area
 * limit.
 */
#include "engine/render/DamageGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

using PixelRect = DamageGrid::PixelRect;
constexpr int kW = 540, kH = 960, kT = DamageGrid::kTile;

// x1 and y1 are the far edges, not a size. The key stands for the draw's content: the same
// rectangle with another key counts as a change.
struct Draw {
    float x0, y0, x1, y1;
    uint64_t key;
};

const std::vector<PixelRect>& Frame(DamageGrid& grid, const std::vector<Draw>& draws, uint64_t global = 1) {
    grid.Begin(kW, kH, global);
    for (const Draw& d : draws) grid.Add(d.x0, d.y0, d.x1, d.y1, d.key);
    return grid.Finish();
}

bool Covers(const std::vector<PixelRect>& rects, int x, int y) {
    for (const PixelRect& r : rects)
        if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return true;
    return false;
}

// Adds up the rectangles one by one, so any overlap would count twice and work against the area
// limits.
int64_t Area(const std::vector<PixelRect>& rects) {
    int64_t a = 0;
    for (const PixelRect& r : rects) a += static_cast<int64_t>(r.width) * r.height;
    return a;
}

const std::vector<Draw> kScene = {
    {0, 0, 540, 960, 1},      // a background
    {20, 40, 200, 90, 2},     // a label
    {300, 700, 500, 900, 3},  // a button
    {100, 300, 180, 380, 4},  // a picture
};

TEST(DamageGridTest, TheFirstFrameAndEveryFrameAfterANewSizeOrGlobalDrawEverything) {
    DamageGrid grid;
    EXPECT_EQ(Frame(grid, kScene), (std::vector<PixelRect>{{0, 0, kW, kH}}));
    EXPECT_TRUE(Frame(grid, kScene).empty());
    EXPECT_EQ(Frame(grid, kScene, 2), (std::vector<PixelRect>{{0, 0, kW, kH}}));  // another global
    EXPECT_TRUE(Frame(grid, kScene, 2).empty());
    grid.Invalidate();
    EXPECT_EQ(Frame(grid, kScene, 2), (std::vector<PixelRect>{{0, 0, kW, kH}}));
    // The global stays 2, so the new height alone must force a whole frame, even with no draws
    // added.
    grid.Begin(kW, kH - 10, 2);
    EXPECT_EQ(grid.Finish(), (std::vector<PixelRect>{{0, 0, kW, kH - 10}}));  // cut to the screen
}

// Each case changes the scene once; what changed must be covered, what did not must stay out.
TEST(DamageGridTest, OnlyTheTilesUnderWhatChangedAreDrawnAgain) {
    struct Case {
        std::string name;
        std::function<void(std::vector<Draw>&)> change;
        std::vector<std::pair<int, int>> changed;    // pixels that must be drawn again
        std::vector<std::pair<int, int>> unchanged;  // pixels that must be kept
        // Upper limit for the summed area, counted in whole tiles. If a tile is 32 pixels, the
        // label from x 20 to 200 touches columns 0 to 6, and from y 40 to 90 rows 1 and 2, hence 7
        // * 2. With 0 the area check is skipped, and the empty changed list demands no rectangles
        // at all.
        int64_t mostArea;
    };
    const std::vector<Case> cases = {
        {"a label's text",
         [](auto& d) { d[1].key = 20; },
         {{20, 40}, {199, 89}},
         {{250, 60}, {400, 800}},
         7 * 2 * kT * kT},
        {"a picture moved",
         [](auto& d) {
             // Moves the picture 40 pixels to the right. Its old and new places both need drawing,
             // and together they span x 100 to 220.
             d[3] = {140, 300, 220, 380, 4};
         },
         {{100, 300}, {219, 379}},
         {{20, 60}, {400, 800}, {300, 330}},
         4 * 3 * kT * kT},
        {"two far apart: not one rectangle over both",
         [](auto& d) {
             // A single box around the label and the button would take in the pixel at 270, 480
             // between them, which must be kept.
             d[1].key = 21;
             d[2].key = 31;
         },
         {{50, 50}, {400, 800}},
         {{270, 480}, {40, 800}},
         (7 * 2 + 8 * 7) * kT * kT},
        {"overlapping draws in another order",
         [](auto& d) { std::swap(d[0], d[1]); },
         {{50, 50}},
         {{400, 800}, {150, 350}},
         7 * 2 * kT * kT},
        {"apart, in another order: the same pixels",
         [](auto& d) { std::swap(d[1], d[3]); },
         {},
         {{50, 50}, {150, 350}},
         0},
        {"a draw gone", [](auto& d) { d.erase(d.begin() + 2); }, {{300, 700}, {499, 899}}, {{50, 50}}, 7 * 8 * kT * kT},
        {"a draw off the screen changed",
         [](auto& d) {
             // Ends at -10 on both axes, so it touches no tile although the list of draws has
             // grown.
             d.push_back({-300, -300, -10, -10, 9});
         },
         {},
         {{0, 0}},
         0},
        {"a draw that could land anywhere",
         [](auto& d) {
             // A NaN edge cannot be matched to tiles, so the whole screen has to be drawn.
             d.push_back({NAN, 0, 10, 10, 9});
         },
         {{0, 0}, {539, 959}},
         {},
         int64_t{kW} * kH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DamageGrid grid;
        Frame(grid, kScene);
        std::vector<Draw> next = kScene;
        c.change(next);
        // Taken as a copy, because the last Frame call in this loop uses the same grid and may
        // reuse its vector.
        const std::vector<PixelRect> rects = Frame(grid, next);
        for (auto [x, y] : c.changed) EXPECT_TRUE(Covers(rects, x, y)) << x << "," << y;
        for (auto [x, y] : c.unchanged) EXPECT_FALSE(Covers(rects, x, y)) << x << "," << y;
        if (c.changed.empty()) {
            EXPECT_TRUE(rects.empty());
        }
        if (c.mostArea > 0) {
            EXPECT_LE(Area(rects), c.mostArea);
        }
        for (const PixelRect& r : rects) {
            EXPECT_GE(r.x, 0);
            EXPECT_GE(r.y, 0);
            EXPECT_LE(r.x + r.width, kW);
            EXPECT_LE(r.y + r.height, kH);
        }
        EXPECT_TRUE(Frame(grid, next).empty());  // and the frame after, nothing
    }
}

TEST(DamageGridTest, ManyScatteredChangesStayWithinTheRectangleLimit) {
    DamageGrid grid;
    std::vector<Draw> draws;
    for (int i = 0; i < 200; ++i) {
        // Steps through 17 columns and 30 rows; i = 1 gives column 3, row 23. As 17 and 30 share
        // no factor, a pair repeats only after 510 steps, so the 200 draws start in different
        // tiles.
        const float x = static_cast<float>((i * 37) % 17) * kT, y = static_cast<float>((i * 53) % 30) * kT;
        draws.push_back({x, y, x + 5, y + 5, static_cast<uint64_t>(i)});
    }
    Frame(grid, draws);
    // The old keys end at 199 and the new ones start at 1000, so each draw changes while staying
    // in place.
    for (Draw& d : draws) d.key += 1000;
    // Spelled out instead of calling Frame, because Finish is given a limit of 3 here.
    grid.Begin(kW, kH, 1);
    for (const Draw& d : draws) grid.Add(d.x0, d.y0, d.x1, d.y1, d.key);
    const std::vector<PixelRect>& rects = grid.Finish(3);
    EXPECT_LE(rects.size(), 3u);
    // Keeping to the limit may cover unchanged tiles as well, but no changed place may be left
    // out.
    for (const Draw& d : draws) EXPECT_TRUE(Covers(rects, static_cast<int>(d.x0), static_cast<int>(d.y0)));
    EXPECT_GT(grid.changedTiles(), 0);
}

}  // namespace
}  // namespace engine
