#include "engine/render/SpriteBatcher.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

SpriteVertex V(float x, float y, float u, float v, uint8_t r) {
    SpriteVertex s;
    s.position = {x, y, 0};
    s.uv = {u, v};
    s.color = {r, 0, 0, 255};
    return s;
}

float Area(const SpriteBatcher& b) {
    float a = 0;
    const auto& v = b.vertices();
    const auto& i = b.indices();
    for (size_t k = 0; k < i.size(); k += 3) {
        const Vec3 p = v[i[k]].position, q = v[i[k + 1]].position, s = v[i[k + 2]].position;
        a += std::fabs((q.x - p.x) * (s.y - p.y) - (s.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

TEST(SpriteBatcher, ClipsGeometryExactlyAndInterpolatesAttributes) {
    SpriteBatcher b;
    b.Slot(nullptr);
    // A 100 x 100 quad with u and red running 0..1 and 0..200 left to right.
    const SpriteVertex quad[4] = {V(0, 0, 0, 0, 0), V(100, 0, 1, 0, 200), V(100, 100, 1, 1, 200), V(0, 100, 0, 1, 0)};
    const Rect clip{25, -10, 50, 60};  // keeps x 25..75, y 0..50
    b.AddFan(quad, 4, &clip);
    EXPECT_NEAR(Area(b), 50 * 50, 1e-2f);
    for (const SpriteVertex& v : b.vertices()) {
        EXPECT_GE(v.position.x, 25 - 1e-4f);
        EXPECT_LE(v.position.x, 75 + 1e-4f);
        EXPECT_LE(v.position.y, 50 + 1e-4f);
        EXPECT_NEAR(v.uv.x, v.position.x / 100, 1e-5f);  // the picture does not slide
        EXPECT_NEAR(v.color.r, v.position.x * 2, 1);
    }
    // Wholly inside: untouched; wholly outside: nothing.
    SpriteBatcher c;
    const Rect wide{-1, -1, 200, 200}, away{300, 300, 10, 10};
    c.AddFan(quad, 4, &wide);
    EXPECT_EQ(c.vertices().size(), 4u);
    c.AddFan(quad, 4, &away);
    EXPECT_EQ(c.vertices().size(), 4u);
    EXPECT_EQ(c.triangleCount(), 2u);
}

TEST(SpriteBatcher, ReusesSlotsAndOpensABatchOnlyWhenFull) {
    SpriteBatcher b;
    std::vector<std::shared_ptr<Texture>> tex;
    for (int i = 0; i < 10; ++i) tex.push_back(std::make_shared<Texture>(Bitmap(1, 1)));
    const SpriteVertex tri[3] = {V(0, 0, 0, 0, 0), V(1, 0, 0, 0, 0), V(0, 1, 0, 0, 0)};
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < SpriteBatcher::kTextureSlots; ++i) {
            EXPECT_EQ(b.Slot(tex[i]), i);
            b.AddFan(tri, 3);
        }
    EXPECT_EQ(b.drawCount(), 1);
    EXPECT_EQ(b.Slot(tex[8]), 0);  // the ninth texture: a new batch
    b.AddFan(tri, 3);
    ASSERT_EQ(b.batches().size(), 2u);
    EXPECT_EQ(b.batches()[1].firstIndex, 3u * 8 * 3);
    EXPECT_EQ(b.batches()[1].indexCount, 3u);
    EXPECT_EQ(b.drawCount(), 2);
    b.Clear();
    EXPECT_EQ(b.drawCount(), 0);
}

}  // namespace
}  // namespace engine
