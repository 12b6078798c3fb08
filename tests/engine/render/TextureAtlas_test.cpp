/*
 * Checks how a rectangle packer fills a page and how an atlas built on textures hands out pieces
 * of its pages. The packer test feeds in a repeatable run of sizes and compares the result with
 * the rectangles already placed. The atlas tests turn a sprite's uv back into texel positions,
 * then read the page's pixels or its dirty region there.
 */
#include "engine/render/TextureAtlas.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/render/RectPacker.h"

namespace engine {
namespace {

struct Placed {
    int x, y, w, h;
};

// The comparisons are strict, so rectangles that share an edge don't overlap: {0,0,10,10} and
// {10,0,5,5} give 10 < 10, which is false.
bool Overlap(const Placed& a, const Placed& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(RectPacker, PlacesInsideWithoutOverlapUntilFull) {
    RectPacker packer(256, 256);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> size(4, 40);
    std::vector<Placed> placed;
    int refused = 0;
    for (int i = 0; i < 400; ++i) {
        const int w = size(rng), h = size(rng);
        const auto pos = packer.Insert(w, h);
        if (!pos) {
            ++refused;
            continue;
        }
        const Placed p{pos->x, pos->y, w, h};
        ASSERT_GE(p.x, 0);
        ASSERT_GE(p.y, 0);
        ASSERT_LE(p.x + w, 256);
        ASSERT_LE(p.y + h, 256);
        for (const Placed& q : placed) ASSERT_FALSE(Overlap(p, q)) << i;
        placed.push_back(p);
    }
    // Sides average 22, so 400 rectangles need about 193,600 texels against the 65,536 of a 256 by
    // 256 page.
    EXPECT_GT(refused, 0);                 // 400 of these cannot fit
    EXPECT_GT(packer.Occupancy(), 0.75f);  // and the area is well used before it refuses
    EXPECT_FALSE(packer.Insert(257, 1));
    EXPECT_FALSE(packer.Insert(0, 5));
    packer.Reset();
    // This needs the whole page, so it succeeds only if the reset forgot all earlier placements.
    EXPECT_EQ(packer.Insert(256, 256), (RectPacker::Position{0, 0}));
}

Bitmap Solid(int w, int h, Rgba8 c) { return Bitmap(w, h, c); }

TEST(TextureAtlas, SharesPagesAndKeepsEachPictureIntact) {
    TextureAtlas atlas(128);
    const Rgba8 red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    const Sprite a = atlas.Add(Solid(30, 20, red));
    const Sprite b = atlas.Add(Solid(10, 40, blue));
    ASSERT_EQ(atlas.pageCount(), 1u);
    EXPECT_EQ(a.texture, b.texture);
    EXPECT_EQ(a.size, Vec2(30, 20));
    // Each sprite's texels are its own picture, and the ring around it (the extruded edge) too,
    // so filtering at the border never picks up the neighbour.
    for (const Sprite* s : {&a, &b}) {
        const Bitmap& px = s->texture->pixels();
        // Adding 0.5 before the cast rounds to the nearest texel; plain truncation could turn
        // 29.9999 into 29.
        const int x0 = static_cast<int>(s->uv.x * 128 + 0.5f), y0 = static_cast<int>(s->uv.y * 128 + 0.5f);
        const int w = static_cast<int>(s->uv.width * 128 + 0.5f), h = static_cast<int>(s->uv.height * 128 + 0.5f);
        EXPECT_EQ(w, static_cast<int>(s->size.x));
        EXPECT_EQ(h, static_cast<int>(s->size.y));
        const Rgba8 want = s == &a ? red : blue;
        for (int y = y0 - 1; y <= y0 + h; ++y)
            for (int x = x0 - 1; x <= x0 + w; ++x) ASSERT_EQ(px.At(x, y), want) << x << "," << y;
    }
    // A full page opens another; a picture larger than a page gets its own texture.
    for (int i = 0; i < 30; ++i) atlas.Add(Solid(30, 30, red));
    // Thirty 30 by 30 pictures cover 27,000 texels even without their rings, more than the 16,384
    // of one page.
    EXPECT_GT(atlas.pageCount(), 1u);
    const Sprite big = atlas.Add(Solid(300, 10, blue));
    EXPECT_EQ(big.texture->width(), 300);
    EXPECT_EQ(big.uv, (Rect{0, 0, 1, 1}));
}

TEST(TextureAtlas, MarksOnlyTheNewPictureDirty) {
    TextureAtlas atlas(128);
    const Sprite a = atlas.Add(Solid(8, 8, {1, 2, 3, 4}));
    // Without this the region read below could still include the first picture.
    a.texture->ClearDirty();
    const Sprite b = atlas.Add(Solid(16, 4, {1, 2, 3, 4}));
    const Texture::Region d = b.texture->dirty();
    EXPECT_EQ(d.width, 16 + 2);
    EXPECT_EQ(d.height, 4 + 2);
    EXPECT_NEAR(d.x + 1, b.uv.x * 128, 1e-3);
    EXPECT_NEAR(d.y + 1, b.uv.y * 128, 1e-3);
}

}  // namespace
}  // namespace engine
