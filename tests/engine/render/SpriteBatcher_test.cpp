#include "engine/render/SpriteBatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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
    b.SetTexture(nullptr);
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

// A rectangle as a fan whose red and green carry `id`.
void AddRect(SpriteBatcher& b, float x, float y, float w, float h, int id) {
    const auto v = [&](float px, float py) {
        SpriteVertex s;
        s.position = {px, py, 0};
        s.color = {static_cast<uint8_t>(id & 255), static_cast<uint8_t>(id >> 8), 0, 255};
        return s;
    };
    const SpriteVertex quad[4] = {v(x, y), v(x + w, y), v(x + w, y + h), v(x, y + h)};
    b.AddFan(quad, 4);
}

std::vector<std::shared_ptr<Texture>> Textures(int n) {
    std::vector<std::shared_ptr<Texture>> t;
    for (int i = 0; i < n; ++i) t.push_back(std::make_shared<Texture>(Bitmap(1, 1)));
    return t;
}

// Numbers in [0, n), the same every run.
struct Lcg {
    uint32_t seed;
    int operator()(int n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    }
};

// The order the fans of AddRect are drawn in, from the colours of their triangles.
std::vector<int> DrawnOrder(const SpriteBatcher& b) {
    std::vector<int> drawn;
    for (size_t k = 0; k < b.indices().size(); k += 6) {
        const Rgba8 c = b.vertices()[b.indices()[k]].color;
        drawn.push_back(c.r | (c.g << 8));
    }
    return drawn;
}

TEST(SpriteBatcher, InOrderANewDrawAtEachTextureOrBlendingChange) {
    const auto tex = Textures(2);
    SpriteBatcher b;  // no regrouping
    const struct {
        int texture;
        bool opaque;
    } fans[] = {{0, false}, {0, false}, {1, false}, {0, false}, {0, true}, {0, true}};
    for (int i = 0; i < 6; ++i) {
        b.SetTexture(tex[static_cast<size_t>(fans[i].texture)], fans[i].opaque);
        AddRect(b, 0, 0, 10, 10, i);
    }
    b.Finish();
    ASSERT_EQ(b.batches().size(), 4u);
    const uint32_t counts[] = {12, 6, 6, 12};
    const bool opaque[] = {false, false, false, true};
    uint32_t first = 0;
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(b.batches()[i].firstIndex, first);
        EXPECT_EQ(b.batches()[i].indexCount, counts[i]);
        EXPECT_EQ(b.batches()[i].opaque, opaque[i]);
        first += counts[i];
    }
    EXPECT_EQ(b.batches()[1].texture, tex[1]);
    EXPECT_EQ(b.drawCount(), 4);
    b.Clear();
    EXPECT_EQ(b.drawCount(), 0);
}

TEST(SpriteBatcher, RegroupsPanelsAndTextsThatDoNotOverlap) {
    const auto tex = Textures(2);  // 0: the atlas, 1: a font page
    SpriteBatcher b(true);
    // Three panels, each with a label on it: two draws, the panels first.
    for (int i = 0; i < 3; ++i) {
        b.SetTexture(tex[0]);
        AddRect(b, i * 200.0f, 0, 100, 100, 2 * i);
        b.SetTexture(tex[1]);
        AddRect(b, i * 200.0f + 10, 10, 50, 20, 2 * i + 1);
    }
    b.Finish();
    ASSERT_EQ(b.drawCount(), 2);
    EXPECT_EQ(b.batches()[0].texture, tex[0]);
    EXPECT_EQ(b.batches()[1].texture, tex[1]);
    // A picture laid over the first label has to wait for the labels.
    SpriteBatcher c(true);
    c.SetTexture(tex[0]);
    AddRect(c, 0, 0, 100, 100, 0);
    c.SetTexture(tex[1]);
    AddRect(c, 10, 10, 50, 20, 1);
    c.SetTexture(tex[0]);
    AddRect(c, 20, 15, 10, 10, 2);
    AddRect(c, 300, 300, 10, 10, 3);  // apart from everything: joins the first draw
    c.Finish();
    ASSERT_EQ(c.drawCount(), 3);
    EXPECT_EQ(c.batches()[0].indexCount, 12u);
}

// Whatever the regrouping does, every point shows the fan that drawing in call order shows.
TEST(SpriteBatcher, RegroupingNeverChangesWhatIsOnTop) {
    const auto tex = Textures(3);
    Lcg next{12345};
    for (int round = 0; round < 20; ++round) {
        SpriteBatcher b(true);
        struct R {
            float x, y, w, h;
        };
        std::vector<R> rects;
        for (int i = 0; i < 60; ++i) {
            const R r{static_cast<float>(next(90)), static_cast<float>(next(90)), static_cast<float>(1 + next(25)),
                      static_cast<float>(1 + next(25))};
            rects.push_back(r);
            b.SetTexture(tex[static_cast<size_t>(next(3))], next(2) == 0);
            AddRect(b, r.x, r.y, r.w, r.h, i);
        }
        b.Finish();
        EXPECT_LT(b.drawCount(), 60);
        const std::vector<int> drawn = DrawnOrder(b);
        ASSERT_EQ(drawn.size(), rects.size());
        for (int y = 0; y < 116; y += 3)
            for (int x = 0; x < 116; x += 3) {
                const auto inside = [&](int i) {
                    const R& r = rects[static_cast<size_t>(i)];
                    return x + 0.5f > r.x && x + 0.5f < r.x + r.w && y + 0.5f > r.y && y + 0.5f < r.y + r.h;
                };
                int inOrder = -1, regrouped = -1;
                for (int i = 0; i < 60; ++i)
                    if (inside(i)) inOrder = i;
                for (int i : drawn)
                    if (inside(i)) regrouped = i;
                ASSERT_EQ(regrouped, inOrder) << "round " << round << " at " << x << "," << y;
            }
    }
}

// The grid and the early stops only find the fans to compare: the draws are those that comparing
// every pair of fans makes. Large fans under many small ones, and fans of a few sizes, in several
// textures, with and without blending.
TEST(SpriteBatcher, RegroupingDrawsAsComparingEveryPairWould) {
    const auto tex = Textures(3);
    Lcg next{777};
    for (int round = 0; round < 10; ++round) {
        struct F {
            float x, y, w, h;
            int texture;
            bool opaque;
            int level = 0;
        };
        std::vector<F> fans;
        std::vector<int> firstUse;  // the batcher numbers the textures as they first come
        SpriteBatcher b(true);
        for (int i = 0; i < 300; ++i) {
            const int size = next(10) == 0 ? 400 : next(3) == 0 ? 60 : 12;
            F f{static_cast<float>(next(500)),
                static_cast<float>(next(900)),
                static_cast<float>(1 + next(size)),
                static_cast<float>(1 + next(size)),
                next(3),
                next(4) == 0};
            for (const F& g : fans)
                if (g.x < f.x + f.w && f.x < g.x + g.w && g.y < f.y + f.h && f.y < g.y + g.h)
                    f.level = std::max(f.level, g.level + (g.texture == f.texture && g.opaque == f.opaque ? 0 : 1));
            fans.push_back(f);
            if (std::find(firstUse.begin(), firstUse.end(), f.texture) == firstUse.end()) firstUse.push_back(f.texture);
            b.SetTexture(tex[static_cast<size_t>(f.texture)], f.opaque);
            AddRect(b, f.x, f.y, f.w, f.h, i);
        }
        b.Finish();
        std::vector<int> expected(fans.size());
        for (size_t i = 0; i < fans.size(); ++i) expected[i] = static_cast<int>(i);
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int c) {
            const F &fa = fans[static_cast<size_t>(a)], &fc = fans[static_cast<size_t>(c)];
            if (fa.level != fc.level) return fa.level < fc.level;
            if (fa.opaque != fc.opaque) return fa.opaque;
            const auto rank = [&](int t) { return std::find(firstUse.begin(), firstUse.end(), t) - firstUse.begin(); };
            return rank(fa.texture) < rank(fc.texture);
        });
        ASSERT_EQ(DrawnOrder(b), expected) << "round " << round;
    }
}

// A batcher kept from frame to frame draws each frame as a new one would: the same frame again, one
// that goes on differently, one whose first fan moved or took another texture or blending, one with
// fewer fans.
TEST(SpriteBatcher, KeptFromFrameToFrameItDrawsAsANewOne) {
    const auto tex = Textures(3);
    struct F {
        float x, y, w, h;
        int texture;
        bool opaque;
    };
    Lcg next{4242};
    const auto random = [&](int n) {
        std::vector<F> fans;
        fans.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            fans.push_back({static_cast<float>(next(500)),
                            static_cast<float>(next(900)),
                            static_cast<float>(1 + next(80)),
                            static_cast<float>(1 + next(80)),
                            next(3),
                            next(4) == 0});
        return fans;
    };
    const auto draw = [&](SpriteBatcher& b, const std::vector<F>& fans) {
        b.Clear();
        for (size_t i = 0; i < fans.size(); ++i) {
            b.SetTexture(tex[static_cast<size_t>(fans[i].texture)], fans[i].opaque);
            AddRect(b, fans[i].x, fans[i].y, fans[i].w, fans[i].h, static_cast<int>(i));
        }
        b.Finish();
    };
    // Under all of them a backdrop, whose every change changes what the others' levels are.
    std::vector<std::vector<F>> frames;
    frames.push_back({{0, 0, 600, 1000, 0, true}});
    for (const F& f : random(200)) frames.back().push_back(f);
    frames.push_back(frames.back());
    frames.push_back(frames.back());
    frames.back().resize(120);
    for (const F& f : random(100)) frames.back().push_back(f);
    frames.push_back(frames.back());
    frames.back()[0].x = 700;  // moved off the others
    frames.push_back(frames.back());
    frames.back()[0].x = 0;
    frames.push_back(frames.back());
    frames.back()[0].texture = 1;
    frames.push_back(frames.back());
    frames.back()[0].opaque = false;
    frames.push_back(frames.back());
    frames.back().resize(50);
    SpriteBatcher kept(true);
    for (size_t k = 0; k < frames.size(); ++k) {
        draw(kept, frames[k]);
        SpriteBatcher fresh(true);
        draw(fresh, frames[k]);
        EXPECT_EQ(kept.indices(), fresh.indices()) << "frame " << k;
        ASSERT_EQ(kept.batches().size(), fresh.batches().size()) << "frame " << k;
        for (size_t i = 0; i < fresh.batches().size(); ++i) {
            EXPECT_EQ(kept.batches()[i].texture, fresh.batches()[i].texture);
            EXPECT_EQ(kept.batches()[i].opaque, fresh.batches()[i].opaque);
            EXPECT_EQ(kept.batches()[i].indexCount, fresh.batches()[i].indexCount);
        }
    }
}

}  // namespace
}  // namespace engine
