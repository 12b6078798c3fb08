// Draws into a real window (skipped without a display) and checks the screenshot's pixels.
#include "engine/render/GlesRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/platform/Window.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Pictures.h"
#include "engine/render/Png.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureAtlas.h"

namespace engine {
namespace {

bool HasDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

class GlesRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!HasDisplay()) return;
        Window::Options o;
        o.vsync = false;
        window = Window::Create(o).release();
        if (window) renderer = GlesRenderer::Create().release();
        font = Font::LoadDefault().release();
    }
    static void TearDownTestSuite() {
        delete font;
        delete renderer;
        delete window;
        font = nullptr;
        renderer = nullptr;
        window = nullptr;
    }
    void SetUp() override {
        if (!HasDisplay()) GTEST_SKIP() << "no display ($DISPLAY is unset)";
        ASSERT_NE(window, nullptr);
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(font, nullptr);
        window->PollEvents();
    }

    // A red 2x2x2 box at the origin seen from 5 units in front; only ambient light, so its colour is exact.
    void BeginScene(const SceneLighting& lighting) {
        renderer->BeginFrame(window->drawableWidth(), window->drawableHeight());
        renderer->SetClearColor(Color(0, 0, 0.5f));
        const float aspect = static_cast<float>(window->drawableWidth()) / static_cast<float>(window->drawableHeight());
        renderer->SetCamera(Mat4::LookAt({0, 0, -5}, {0, 0, 0}, Vec3::Up()), Mat4::Perspective(60, aspect, 0.1f, 100));
        renderer->SetLighting(lighting);
        static const auto box = std::make_shared<const Mesh>(MeshBuilder::Box({2, 2, 2}, Color(1, 0, 0)));
        renderer->DrawMesh(box, Mat4{});
    }
    static SceneLighting AmbientOnly() {
        SceneLighting l;
        l.ambientColor = Color::White();
        l.lightColor = Color::Black();
        return l;
    }
    Bitmap Screenshot(const std::string& name) {
        const std::string path = (std::filesystem::path(::testing::TempDir()) / name).string();
        EXPECT_TRUE(renderer->SaveScreenshot(path));
        window->Present();
        std::optional<Bitmap> bmp = Png::Read(path);
        EXPECT_TRUE(bmp.has_value());
        return bmp ? *bmp : Bitmap();
    }
    // Canvas units to screenshot pixels.
    static Vec2 Px(Vec2 canvas) { return renderer->canvas().CanvasToScreen(canvas); }
    static Rgba8 At(const Bitmap& b, Vec2 p) { return b.At(static_cast<int>(p.x), static_cast<int>(p.y)); }

    static Window* window;
    static GlesRenderer* renderer;
    static Font* font;
};
Window* GlesRendererTest::window = nullptr;
GlesRenderer* GlesRendererTest::renderer = nullptr;
Font* GlesRendererTest::font = nullptr;

void ExpectNear(Rgba8 got, Rgba8 want, int tolerance = 3) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
}

TEST_F(GlesRendererTest, BoxRoundedRectAndTextLandWhereDrawn) {
    BeginScene(AmbientOnly());
    TextureAtlas atlas;
    const Sprite panel = atlas.AddSliced(Pictures::RoundedRect(64, 64, 24, Color(0, 1, 0)), 24, 24, 24, 24);
    const Rect panelRect{100, 100, 500, 240};  // top of the screen, clear of the box
    CanvasQuad q;
    q.rect = panelRect;
    q.sprite = &panel;
    q.sliced = true;
    renderer->DrawQuad(q);
    // White text on a black strip at the bottom.
    const Rect strip{0, 1500, 1080, 200};
    CanvasQuad back;
    back.rect = strip;
    back.color = Color::Black();
    renderer->DrawQuad(back);
    TextStyle style;
    style.size = 80;
    style.align = HorizontalAlign::Center;
    style.verticalAlign = VerticalAlign::Middle;
    renderer->DrawText(*font, "Redline 123", strip, style);
    renderer->EndFrame();
    // One merged mesh draw; in 2D the panel's plain green middle and the black strip in one
    // unblended, untextured draw, the panel's rim blended, then the text.
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, 4);

    const Bitmap shot = Screenshot("render_scene.png");
    ASSERT_EQ(shot.width(), window->drawableWidth());
    const Vec2 centre{shot.width() * 0.5f, shot.height() * 0.5f};
    for (Vec2 d : {Vec2{0, 0}, Vec2{-40, -40}, Vec2{40, 40}}) ExpectNear(shot.At(int(centre.x + d.x), int(centre.y + d.y)), {255, 0, 0, 255});
    ExpectNear(shot.At(int(centre.x), 5), {0, 0, 128, 255});        // background above
    ExpectNear(At(shot, Px(panelRect.Center())), {0, 255, 0, 255});  // the panel's middle
    ExpectNear(At(shot, Px({panelRect.x + 250, panelRect.y + 4})), {0, 255, 0, 255});  // its straight top edge
    ExpectNear(At(shot, Px({panelRect.x + 2, panelRect.y + 2})), {0, 0, 128, 255});    // outside the rounded corner

    // Text: white pixels inside the measured block, none outside it.
    const Vec2 size = TextLayout::Measure(*font, "Redline 123", style.size, renderer->canvas().Scale());
    const Vec2 lo = Px({strip.Center().x - size.x / 2, strip.Center().y - size.y / 2});
    const Vec2 hi = Px({strip.Center().x + size.x / 2, strip.Center().y + size.y / 2});
    int inside = 0, outside = 0;
    for (int y = static_cast<int>(Px({0, strip.y}).y); y < static_cast<int>(Px({0, strip.Bottom()}).y); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.At(x, y).r < 200) continue;
            const bool in = x >= lo.x - 1 && x <= hi.x + 1 && y >= lo.y - 1 && y <= hi.y + 1;
            (in ? inside : outside)++;
        }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
}

TEST_F(GlesRendererTest, FogTurnsTheDistantBoxIntoFogColour) {
    SceneLighting fog = AmbientOnly();
    fog.fog = true;
    fog.fogColor = Color(1, 1, 0);
    fog.fogStart = 0.5f;
    fog.fogEnd = 1;
    BeginScene(fog);
    renderer->EndFrame();
    const Bitmap shot = Screenshot("render_fog.png");
    ExpectNear(shot.At(shot.width() / 2, shot.height() / 2), {255, 255, 0, 255});
    ExpectNear(shot.At(shot.width() / 2, 5), {0, 0, 128, 255});  // the clear colour has no fog
}

TEST_F(GlesRendererTest, FillsShowOnlyTheFilledPart) {
    renderer->BeginFrame(window->drawableWidth(), window->drawableHeight());
    renderer->SetClearColor(Color::Black());
    CanvasQuad radial;
    radial.rect = {240, 660, 600, 600};
    radial.color = Color(1, 1, 1);
    radial.fill = FillMethod::Radial360;
    radial.fillAmount = 0.25f;
    renderer->DrawQuad(radial);
    // A sliced bar half full: its left half shows, with the rounded left end.
    TextureAtlas atlas;
    const Sprite pill = atlas.AddSliced(Pictures::RoundedRect(64, 64, 30, Color(1, 0, 0)), 30, 30, 30, 30);
    CanvasQuad bar;
    bar.rect = {100, 1500, 800, 100};
    bar.sprite = &pill;
    bar.sliced = true;
    bar.fill = FillMethod::Horizontal;
    bar.fillAmount = 0.5f;
    renderer->DrawQuad(bar);
    renderer->EndFrame();
    const Bitmap shot = Screenshot("render_fills.png");
    const Vec2 c = radial.rect.Center();
    ExpectNear(At(shot, Px(c + Vec2{150, -150})), {255, 255, 255, 255});  // top right: filled
    for (Vec2 d : {Vec2{-150, -150}, Vec2{150, 150}, Vec2{-150, 150}}) ExpectNear(At(shot, Px(c + d)), {0, 0, 0, 255});
    const float mid = bar.rect.Center().y;
    ExpectNear(At(shot, Px({bar.rect.x + 200, mid})), {255, 0, 0, 255});
    ExpectNear(At(shot, Px({bar.rect.x + 390, mid})), {255, 0, 0, 255});
    ExpectNear(At(shot, Px({bar.rect.x + 420, mid})), {0, 0, 0, 255});  // past the cut
    ExpectNear(At(shot, Px({bar.rect.x + 3, bar.rect.y + 3})), {0, 0, 0, 255});  // the round end
}

TEST_F(GlesRendererTest, PicturesDrawnAsPlainColoursGiveTheSamePixelsAsSampled) {
    TextureAtlas atlas;
    const Sprite panels[] = {
        atlas.AddSliced(Pictures::RoundedRect(96, 96, 30, Color::White(), 3, Color{1, 1, 1, 0.6f}), 34, 34, 34, 34),
        atlas.AddSliced(
            Pictures::RoundedRect(96, 96, 28, Color{1, 1, 1, 0.16f}, 4, Color{1, 1, 1, 0.55f}), 32, 32, 32, 32),
        atlas.Add(Bitmap(16, 16, Rgba8{200, 120, 40, 255})),
        atlas.Add(Pictures::Gradient(8, 256, Color::Hex(0x3D8BFF), Color::Hex(0x2A5BD7))),
        atlas.Add(Pictures::Gradient(4, 37, Color{1, 1, 1, 0.2f}, Color{0.1f, 0.9f, 0.3f, 1})),
    };
    const Color tints[] = {Color::White(), Color{0.23f, 0.55f, 0.91f}, Color{0.9f, 0.3f, 0.1f, 0.7f}};
    const auto draw = [&](bool asPictures) {
        renderer->BeginFrame(window->drawableWidth(), window->drawableHeight());
        renderer->SetClearColor(Color{0.1f, 0.2f, 0.4f});
        CanvasQuad back;  // something to blend over
        back.rect = {0, 0, 1080, 1920};
        back.color = Color{0.8f, 0.4f, 0.6f, 0.5f};
        renderer->DrawQuad(back);
        std::vector<Sprite> used;
        for (const Sprite& p : panels) {
            used.push_back(p);
            if (!asPictures) continue;
            used.back().uniform = used.back().uniformCentre = false;
            used.back().rowColours = nullptr;
        }
        for (size_t i = 0; i < used.size(); ++i)
            for (size_t t = 0; t < std::size(tints); ++t) {
                CanvasQuad q;
                q.rect = {40.0f + 340 * static_cast<float>(t), 60.0f + 370 * static_cast<float>(i), 317.3f, 353.7f};
                q.sprite = &used[i];
                q.sliced = true;
                q.color = tints[t];
                renderer->DrawQuad(q);
            }
        renderer->EndFrame();
        return Screenshot(asPictures ? "render_uniform_sampled.png" : "render_uniform_plain.png");
    };
    ASSERT_TRUE(panels[0].uniformCentre && panels[1].uniformCentre && panels[2].uniform && panels[3].rowColours &&
                panels[4].rowColours);
    const Bitmap plain = draw(false), sampled = draw(true);
    ASSERT_EQ(plain.width(), sampled.width());
    ASSERT_EQ(plain.height(), sampled.height());
    int differing = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) differing += !(plain.At(x, y) == sampled.At(x, y));
    EXPECT_EQ(differing, 0);
    // And the panels are there: the first one's middle in the blue tint over the blended back.
    EXPECT_NE(At(plain, Px({40 + 340 + 150, 60 + 170})), At(plain, Px({20, 20})));
}

TEST_F(GlesRendererTest, TheSceneStillShowsRightNextToOpaqueBandsAtTheEdges) {
    BeginScene(AmbientOnly());
    // The box spans the screen's middle, from about 540 to 1380 units down.
    const Rect bands[] = {{0, 0, 1080, 700}, {0, 1100, 1080, 820}};
    for (const Rect& r : bands) {
        CanvasQuad band;
        band.rect = r;
        band.color = Color(0, 1, 0);
        renderer->DrawQuad(band);
    }
    renderer->EndFrame();
    EXPECT_LT(renderer->lastFrameStats().sceneRows, window->drawableHeight() / 2);
    const Bitmap shot = Screenshot("render_bands.png");
    const float x = 540;
    ExpectNear(At(shot, Px({x, 700 - 3})), {0, 255, 0, 255});
    ExpectNear(At(shot, Px({x, 700 + 3})), {255, 0, 0, 255});   // the box right under the top band
    ExpectNear(At(shot, Px({x, 1100 - 3})), {255, 0, 0, 255});  // and right above the bottom one
    ExpectNear(At(shot, Px({x, 1100 + 3})), {0, 255, 0, 255});
}

// Frames that change in every way the scene's target must notice, drawn with only what changed
// drawn again or drawn whole. `kept`: the renderer draws into a window that keeps its back buffer,
// so nothing is swapped in between.
std::vector<Bitmap> DrawChangingFrames(GlesRenderer& r, Window& window, Font& font, bool partial, bool kept = false) {
    r.SetPartialRedraw(partial);
    TextureAtlas atlas;
    const Sprite panel = atlas.AddSliced(Pictures::RoundedRect(64, 64, 20, Color(0.2f, 0.8f, 0.3f)), 20, 20, 20, 20);
    static const auto box = std::make_shared<const Mesh>(MeshBuilder::Box({2, 2, 2}, Color(1, 0.2f, 0.1f)));
    static const auto glass = std::make_shared<const Mesh>(MeshBuilder::Box({1, 3, 1}, Color(0.2f, 0.4f, 1)));
    static const auto road = std::make_shared<const Mesh>(MeshBuilder::Box({2.5f, 0.2f, 32}, Color(0.3f, 0.3f, 0.3f)));
    const std::vector<Particle> sparks = {{{1.5f, 1, -1}, 0.4f, 0, Color(1, 1, 0, 0.8f)},
                                          {{-1, -1, -1}, 0.3f, 0, Color(1, 0, 1, 1)}};
    std::vector<Bitmap> shots;
    for (int k = 0; k < 10; ++k) {
        const int w = window.drawableWidth(), h = window.drawableHeight();
        r.BeginFrame(w, h);
        r.SetClearColor(k == 8 ? Color(0.3f, 0, 0) : Color(0, 0, 0.5f));
        const float eye = k == 6 ? -6.0f : -5.0f;  // the camera moves once
        r.SetCamera(Mat4::LookAt({0, 0.5f, eye}, {0, 0, 0}, Vec3::Up()),
                    Mat4::Perspective(60, static_cast<float>(w) / static_cast<float>(h), 0.1f, 100));
        SceneLighting light;
        r.SetLighting(light);
        // Opaque bands over the top and the bottom; the top one grows at frame 7.
        for (const Rect& band : {Rect{0, 0, 1080, k >= 7 ? 560.0f : 420.0f}, Rect{0, 1500, 1080, 420}}) {
            CanvasQuad q;
            q.rect = band;
            q.color = Color(0.1f, 0.1f, 0.15f);
            r.DrawQuad(q);
        }
        // The box turns on frames 1 and 2 and stays put after (merged with what stays put on frame
        // 3); frame 4 shows what frame 3 showed.
        const float turn = k == 0 ? 0.0f : k == 1 ? 0.3f : 0.6f;
        r.DrawMesh(box, Mat4::TRS({-1.2f, 0, 0}, Quat::Euler(0, turn * 57.3f, 0), {1, 1, 1}));
        r.DrawMesh(glass, Mat4::TRS({1.4f, 0, 0}, Quat{}, {1, 1, 1}), Color(1, 1, 1, k == 5 ? 0.3f : 0.6f));
        // A road from behind the camera far ahead (cut by the near plane), shifted on frame 7.
        r.DrawMesh(road, Mat4::TRS({k >= 7 ? 0.6f : 0.0f, -1.6f, 4}, Quat{}, {1, 1, 1}));
        if (k >= 9) r.DrawParticles(sparks);
        // A panel that slides across the scene's rows on frame 5 and a text that changes on 2.
        CanvasQuad p;
        p.rect = {k >= 5 ? 600.0f : 100.0f, 800, 300, 200};
        p.sprite = &panel;
        p.sliced = true;
        r.DrawQuad(p);
        TextStyle style;
        style.size = 60;
        r.DrawText(font, k >= 2 ? "Coins 1,250" : "Coins 900", {40, 1600, 800, 120}, style);
        r.EndFrame();
        std::optional<Bitmap> bmp = r.ReadPixels();
        if (!kept) window.Present();
        shots.push_back(bmp ? *bmp : Bitmap());
        const bool onlyChanges = partial && (r.samples() > 1 || kept);
        if (onlyChanges && k == 4) {
            EXPECT_EQ(r.lastFrameStats().redrawn, 0) << "frame 4 repeats frame 3";
            if (kept) {
                EXPECT_TRUE(r.lastDrawn().empty());
            }
        }
        if (onlyChanges && (k == 2 || k == 5)) {
            // A kept window draws the changed text and panel too, not only the scene's rows.
            EXPECT_LT(r.lastFrameStats().redrawn, kept ? 0.35f : 0.3f) << "frame " << k;
        }
    }
    return shots;
}

void ExpectSameFrames(const std::vector<Bitmap>& a, const std::vector<Bitmap>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t k = 0; k < a.size(); ++k) {
        ASSERT_EQ(a[k].width(), b[k].width());
        ASSERT_GT(a[k].width(), 0);
        int differing = 0;
        for (int y = 0; y < a[k].height(); ++y)
            for (int x = 0; x < a[k].width(); ++x) differing += !(a[k].At(x, y) == b[k].At(x, y));
        EXPECT_EQ(differing, 0) << "frame " << k;
    }
}

TEST_F(GlesRendererTest, TheMultisampledSceneDrawnOnlyWhereItChangedGivesTheSamePixelsAsDrawnWhole) {
    GlesRenderer::Options o;
    o.samples = 4;
    o.samplesInSoftware = true;
    std::unique_ptr<GlesRenderer> msaa = GlesRenderer::Create(o);
    ASSERT_NE(msaa, nullptr);
    const std::vector<Bitmap> partial = DrawChangingFrames(*msaa, *window, *font, true);
    EXPECT_EQ(msaa->samples(), 4);
    const std::vector<Bitmap> whole = DrawChangingFrames(*msaa, *window, *font, false);
    ExpectSameFrames(partial, whole);
    // And the frames differ from each other: the box turned between 0 and 1.
    int turned = 0;
    for (int y = 0; y < partial[0].height(); ++y)
        for (int x = 0; x < partial[0].width(); ++x) turned += !(partial[0].At(x, y) == partial[1].At(x, y));
    EXPECT_GT(turned, 100);
    // Smooth edges: the box's outline has colours between the box's and the background's, which
    // the one-sample renderer (the fixture's, on a software renderer) draws straight.
    const std::vector<Bitmap> plain = DrawChangingFrames(*renderer, *window, *font, true);
    EXPECT_EQ(renderer->lastFrameStats().redrawn, 1);
    int between = 0, plainBetween = 0;
    const auto mixed = [](Rgba8 c) { return c.r > 40 && c.r < 200 && c.b > 20 && c.b < 110; };
    for (int y = 0; y < partial[0].height(); ++y)
        for (int x = 0; x < partial[0].width() / 2; ++x) {
            between += mixed(partial[0].At(x, y));
            plainBetween += mixed(plain[0].At(x, y));
        }
    EXPECT_GT(between, plainBetween + 50);
}

// A window that keeps its back buffer gets only what changed drawn into it, with every frame the
// same pixels as drawn whole: the 2D layer on top of the scene included (the text, the panel).
TEST_F(GlesRendererTest, AKeptWindowDrawnOnlyWhereItChangedGivesTheSamePixelsAsDrawnWhole) {
    std::unique_ptr<GlesRenderer> kept = GlesRenderer::Create();
    ASSERT_NE(kept, nullptr);
    if (!kept->DrawIntoKeptWindow(true)) GTEST_SKIP() << "this driver multisamples through a target of its own";
    const std::vector<Bitmap> partial = DrawChangingFrames(*kept, *window, *font, true, true);
    kept->SetPartialRedraw(false);
    const std::vector<Bitmap> whole = DrawChangingFrames(*kept, *window, *font, false, true);
    EXPECT_EQ(kept->lastFrameStats().redrawn, 1);
    ExpectSameFrames(partial, whole);
    // Given up, the renderer draws every frame whole again (the window swaps).
    kept->SetPartialRedraw(true);
    EXPECT_FALSE(kept->DrawIntoKeptWindow(false));
    DrawChangingFrames(*kept, *window, *font, true);
    EXPECT_EQ(kept->lastFrameStats().redrawn, 1);
}

}  // namespace
}  // namespace engine
