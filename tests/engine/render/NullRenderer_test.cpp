// The null renderer builds frames like the GPU one: these counts are the draw-call budget's.
#include "engine/render/NullRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Log.h"
#include "engine/render/MeshBatcher.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Pictures.h"
#include "engine/render/TextureAtlas.h"

namespace engine {
namespace {

// Checks the frame building that needs no GPU: merging, culling, text layout reuse and scene rows
// are judged by the FrameStats a frame leaves behind. A test calls BeginFrame, issues its draws,
// calls EndFrame and then reads lastFrameStats, so the counts describe the last finished frame.
// GoogleTest builds a fresh fixture for each test, but within one test the renderer remembers
// earlier frames, which the reuse tests depend on. Where counts are not enough, KeepingRenderer
// copies the batches and vertices handed to Submit so that they can be inspected.
class NullRendererTest : public ::testing::Test {
protected:
    NullRenderer r;
    std::shared_ptr<const Mesh> box = std::make_shared<const Mesh>(MeshBuilder::Box({1, 1, 1}));
    // With 40 segments a side this has 2 * 40 * 40 = 3200 triangles, which puts it over the size
    // the batcher accepts, unlike the 12-triangle box.
    std::shared_ptr<const Mesh> ground = std::make_shared<const Mesh>(MeshBuilder::Plane({10, 10}, Color::White(), 40));
};

// The merged draw's bounds (what the renderer's damage search projects) are those of the
// vertices in place; a mesh it turns away adds none, and clearing empties them.
TEST(MeshBatcher, BoundsAreThoseOfTheMergedVerticesInPlace) {
    MeshBatcher b;
    // Both start away from zero so that the first check proves an empty batcher writes zero bounds
    // instead of leaving its arguments alone.
    Vec3 lo{1, 1, 1}, hi{1, 1, 1};
    b.Bounds(lo, hi);
    EXPECT_EQ(lo, Vec3{});
    EXPECT_EQ(hi, Vec3{});
    const Mesh box = MeshBuilder::Box({2, 2, 2});
    // This box covers x 9 to 11 and -1 to 1 in y and z. The next one, stretched to twice its
    // height, covers x -1 to 1, y -7 to -3 and z 2 to 4. Their union is the pair of corners
    // expected below.
    ASSERT_TRUE(b.Add(box, Mat4::TRS({10, 0, 0}, {}, Vec3::One()), Color::White()));
    ASSERT_TRUE(b.Add(box, Mat4::TRS({0, -5, 3}, {}, Vec3{1, 2, 1}), Color::White()));
    Mesh broken = box;
    // The indices still refer to the box's old vertices, so the mesh is invalid. Its one position
    // lies far out, so bounds taken before the refusal would show up as 100.
    broken.positions = {{100, 100, 100}};
    EXPECT_FALSE(b.Add(broken, Mat4{}, Color::White()));
    b.Bounds(lo, hi);
    EXPECT_EQ(lo, Vec3(-1, -7, -1));
    EXPECT_EQ(hi, Vec3(11, 1, 4));
    b.Clear();
    b.Bounds(lo, hi);
    EXPECT_EQ(lo, Vec3{});
    EXPECT_EQ(hi, Vec3{});
}

TEST_F(NullRendererTest, SmallMeshesShareOneDrawLargeOnesDrawAlone) {
    // The draw counts below hold only while the ground is too large to merge, so a changed limit
    // stops the test here.
    ASSERT_FALSE(MeshBatcher::Mergeable(*ground));
    r.BeginFrame(540, 960);
    for (int i = 0; i < 50; ++i) r.DrawMesh(box, Mat4::TRS({i * 2.0f, 0, 0}, {}, Vec3::One()));
    r.DrawMesh(ground, Mat4{});
    r.DrawMesh(ground, Mat4::TRS({0, 0, 10}, {}, Vec3::One()));
    r.DrawMesh(box, Mat4{}, Color(1, 1, 1, 0.5f));  // blended: alone, after the opaque ones
    r.DrawMesh(box, Mat4{}, Color(1, 1, 1, 0));     // invisible: nothing
    r.EndFrame();
    const FrameStats& s = r.lastFrameStats();
    // 50 merged boxes, two grounds and the blended box. The box with zero alpha is not counted as
    // a mesh at all.
    EXPECT_EQ(s.meshes, 53);
    EXPECT_EQ(s.batchedMeshes, 50);
    // One draw for the merged boxes, two for the grounds and one for the blended box.
    EXPECT_EQ(s.drawCalls, 1 + 2 + 1);
    // 51 boxes give 612 triangles and the two grounds 6400, so merging changes the number of draws
    // but not of triangles.
    EXPECT_EQ(s.triangles, 51 * 12 + 2 * static_cast<int64_t>(ground->triangleCount()));
    EXPECT_EQ(r.frameCount(), 1);
}

TEST_F(NullRendererTest, MergedMeshesAreKeptWhileTheyStayAndAMovingOneIsPlacedByTheGpu) {
    // Draws ten boxes that stay put and one whose turn is the argument. The stats are returned by
    // value, so the next frame cannot change them under the caller.
    const auto frame = [&](float turn) {
        r.BeginFrame(540, 960);
        for (int i = 0; i < 10; ++i) r.DrawMesh(box, Mat4::TRS({i * 2.0f, 0, 0}, {}, Vec3::One()));
        r.DrawMesh(box, Mat4::TRS({0, 3, 0}, Quat::AngleAxis(turn, Vec3::Up()), Vec3::One()));  // the show car
        r.EndFrame();
        return r.lastFrameStats();
    };
    const int boxVertices = static_cast<int>(box->vertexCount());
    struct Step {
        const char* what;
        float turn;
        // mergedVertices counts what was put into the merged draw during this frame; zero means
        // the previous frame's merged draw was used again.
        int drawCalls, batched, mergedVertices;
    };
    // The order matters, since each step is compared with the frame before it. The last step
    // repeats the turn of 10, which makes the car count as still and brings all 11 boxes back into
    // one freshly merged draw.
    const Step steps[] = {
        {"first frame: all merged", 0, 1, 11, 11 * boxVertices},
        {"nothing moved: kept", 0, 1, 11, 0},
        {"the car turned: drawn alone, the rest merged again", 5, 2, 10, 10 * boxVertices},
        {"still turning: the merged draw kept", 10, 2, 10, 0},
        {"stopped: merged again", 10, 1, 11, 11 * boxVertices},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const FrameStats s = frame(step.turn);
        EXPECT_EQ(s.meshes, 11);
        EXPECT_EQ(s.drawCalls, step.drawCalls);
        EXPECT_EQ(s.batchedMeshes, step.batched);
        EXPECT_EQ(s.mergedVertices, step.mergedVertices);
        // 132 triangles at each step: moving a mesh between the merged draw and its own must
        // neither lose it nor draw it twice.
        EXPECT_EQ(s.triangles, 11 * 12);
    }
}

TEST_F(NullRendererTest, MeshesOutsideTheViewAreSkipped) {
    r.BeginFrame(540, 960);
    // The 60 degrees are vertical. At a depth of 10 the view reaches about 5.8 units up and, times
    // 0.5625, about 3.2 to the side.
    r.SetCamera(Mat4::LookAt({0, 0, 0}, {0, 0, 1}, Vec3::Up()), Mat4::Perspective(60, 0.5625f, 0.1f, 100));
    const auto at = [](Vec3 p, float scale = 1) { return Mat4::TRS(p, {}, Vec3::One() * scale); };
    r.DrawMesh(box, at({0, 0, 10}));        // ahead
    r.DrawMesh(box, at({0, 0, -10}));       // behind
    r.DrawMesh(box, at({40, 0, 10}));       // far to the right
    r.DrawMesh(box, at({0, 0, 150}));       // beyond the far plane
    // The box spans z -0.45 to 0.55 and so crosses the near plane at 0.1; a test of its centre
    // alone would drop it.
    r.DrawMesh(box, at({0, 0, 0.05f}));     // around the eye: partly in view
    // Scaled, the box spans x 6 to 18 and z 4 to 16, while the view is about 5.2 wide to the side
    // at z 16. It still has to count as drawn, so the expected numbers rely on a cull looser than
    // the exact box.
    r.DrawMesh(box, at({12, 0, 10}, 12));   // its centre is outside, its bulk is not
    r.DrawMesh(ground, at({0, -1, 0}));     // under the camera, stretching ahead
    r.EndFrame();
    EXPECT_EQ(r.lastFrameStats().culledMeshes, 3);
    EXPECT_EQ(r.lastFrameStats().meshes, 4);
}

TEST_F(NullRendererTest, PicturesAndTextAreDrawnATextureAtATime) {
    TextureAtlas atlas;
    const Sprite panel = atlas.Add(Pictures::RoundedRect(32, 32, 8, Color::White()));
    auto font = Font::LoadDefault();
    ASSERT_NE(font, nullptr);
    r.BeginFrame(540, 960);
    for (int i = 0; i < 100; ++i) {
        CanvasQuad q;
        // Rows are 60 apart and 50 high, so no quad overlaps another and draws can be regrouped by
        // texture without changing the picture. From the 33rd on they start at or below the
        // canvas's 1920 units, yet they are counted too.
        q.rect = {0, i * 60.0f, 100, 50};  // apart, taller than the text
        q.sprite = i % 2 ? &panel : nullptr;
        r.DrawQuad(q);
        r.DrawText(*font, "Lv 7", q.rect, TextStyle{});
    }
    r.EndFrame();
    EXPECT_EQ(r.lastFrameStats().drawCalls, 3);  // the white quads, the atlas's, then every text
    EXPECT_EQ(r.lastFrameStats().quads, 100);
    EXPECT_EQ(r.lastFrameStats().texts, 100);
    EXPECT_EQ(r.lastFrameStats().glyphs, 300);  // the space has no quad

    // Nine separate textures on the same spot: one draw each.
    std::vector<Sprite> own;
    // The pictures are alike but each has its own Texture, so draws are split by texture object,
    // not content. The vector is filled before the loop below takes pointers to its elements,
    // because growing it could move them.
    for (int i = 0; i < 9; ++i) own.push_back({std::make_shared<Texture>(Bitmap(4, 4)), {0, 0, 1, 1}, {4, 4}});
    r.BeginFrame(540, 960);
    for (const Sprite& s : own) {
        CanvasQuad q;
        q.rect = {0, 0, 10, 10};
        q.sprite = &s;
        r.DrawQuad(q);
    }
    r.EndFrame();
    EXPECT_EQ(r.lastFrameStats().drawCalls, 9);
    EXPECT_EQ(r.lastFrameStats().triangles, 18);
}

TEST_F(NullRendererTest, TextIsLaidOutAgainOnlyWhenItChanges) {
    auto font = Font::LoadDefault();
    ASSERT_NE(font, nullptr);
    TextStyle style;
    // An outline makes each glyph of this text count twice, which the glyph check below relies on.
    style.outlineWidth = 2;
    // Hides the fixture's box mesh within this test. It stays fixed for the second text, while the
    // changing text uses its own copy.
    const Rect box{10, 10, 300, 60};
    struct Step {
        const char* what;
        // Changes build up: each step edits what the previous one left, so exactly one thing
        // differs from the last frame.
        std::function<void(std::string&, Rect&, TextStyle&)> change;
        int layouts;
    };
    const std::vector<Step> steps = {
        {"first frame", [](std::string&, Rect&, TextStyle&) {}, 2},
        {"unchanged", [](std::string&, Rect&, TextStyle&) {}, 0},
        {"new text", [](std::string& t, Rect&, TextStyle&) { t = "12.5K"; }, 1},
        {"moved box", [](std::string&, Rect& r, TextStyle&) { r.y += 1; }, 1},
        {"resized box", [](std::string&, Rect& r, TextStyle&) { r.width = 200; }, 1},
        {"new size", [](std::string&, Rect&, TextStyle& s) { s.size = 32; }, 1},
        {"new alignment", [](std::string&, Rect&, TextStyle& s) { s.align = HorizontalAlign::Right; }, 1},
        {"colour only", [](std::string&, Rect&, TextStyle& s) { s.color = Color::Black(); }, 0},
    };
    std::string text = "9.9K";
    Rect rect = box;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(text, rect, style);
        r.BeginFrame(540, 960);
        r.DrawText(*font, text, rect, style);
        // This text stays the same throughout, so it adds a layout in the first frame and none
        // later; a larger count would mean that one text's change disturbed another's layout.
        r.DrawText(*font, "COINS", box, TextStyle{});
        r.EndFrame();
        EXPECT_EQ(r.lastFrameStats().textLayouts, step.layouts);
        // For "9.9K" that is 2 * 4 + 5 = 13, and for "12.5K" 2 * 5 + 5 = 15. Glyphs are counted
        // even when their layout is reused.
        EXPECT_EQ(r.lastFrameStats().glyphs, 2 * static_cast<int>(text.size()) + 5);  // outline and fill
    }
    // A text left out for a frame is laid out again.
    r.BeginFrame(540, 960);
    // The changed text is missing from this frame. Drawn again in the next one with the same
    // arguments, it needs a new layout, so layouts do not outlive a frame that leaves them out.
    r.DrawText(*font, "COINS", box, TextStyle{});
    r.EndFrame();
    r.BeginFrame(540, 960);
    r.DrawText(*font, text, rect, style);
    r.EndFrame();
    EXPECT_EQ(r.lastFrameStats().textLayouts, 1);
}

TEST_F(NullRendererTest, ClippedAwayAndEmptyDrawsCostNothing) {
    r.BeginFrame(540, 960);
    r.PushClip({0, 0, 100, 100});
    CanvasQuad q;
    q.rect = {200, 200, 50, 50};
    r.DrawQuad(q);  // outside the clip
    // Now overlaps the clip from 50 to 100, so opacity is the sole reason for this quad to vanish.
    q.rect = {50, 50, 100, 100};
    q.opacity = 0;
    r.DrawQuad(q);  // transparent
    // Visible again, so that the empty fill alone is tested next.
    q.opacity = 1;
    q.fill = FillMethod::Horizontal;
    q.fillAmount = 0;
    r.DrawQuad(q);  // nothing filled
    r.PopClip();
    r.EndFrame();
    EXPECT_EQ(r.lastFrameStats().drawCalls, 0);
    EXPECT_EQ(r.lastFrameStats().triangles, 0);
}

TEST_F(NullRendererTest, ParticlesRibbonsAndLabelsGoToTheWorldBatch) {
    auto font = Font::LoadDefault();
    ASSERT_NE(font, nullptr);
    r.BeginFrame(540, 960);
    r.SetCamera(Mat4::LookAt({0, 2, -10}, {}, Vec3::Up()), Mat4::Perspective(60, 0.5625f, 0.1f, 100));
    std::vector<Particle> ps(40);
    r.DrawParticles(ps);
    // Three points make two segments of two triangles each.
    std::vector<RibbonPoint> trail{{{0, 0, 0}, 1, Color::White()}, {{0, 0, 1}, 1, Color::White()}, {{0, 0, 2}, 1, Color::White()}};
    r.DrawRibbon(trail);
    TextStyle style;
    style.size = 32;
    r.DrawLabel(*font, "1st", {0, 2, 0}, 0.5f, style);
    r.EndFrame();
    const FrameStats& s = r.lastFrameStats();
    EXPECT_EQ(s.particles, 40);
    EXPECT_EQ(s.ribbons, 1);
    EXPECT_EQ(s.labels, 1);
    EXPECT_EQ(s.glyphs, 3);
    // Particles and ribbon have no texture and can share a draw; the glyphs need the font's.
    EXPECT_EQ(s.drawCalls, 2);  // the plain squares and strip, then the label's font page
    // 80 for the particles, 4 for the ribbon and 6 for the label's three glyphs: 90 in all.
    EXPECT_EQ(s.triangles, 40 * 2 + 2 * 2 + 3 * 2);
}

TEST_F(NullRendererTest, BrokenMeshesAndDrawsOutsideAFrameAreRefusedWithALogLine) {
    // Must exist before the first refused draw, whose message is checked.
    LogCapture log;
    auto broken = std::make_shared<Mesh>(MeshBuilder::Box({1, 1, 1}));
    // Three indices are added so that the count stays a multiple of three; what makes the mesh
    // invalid is 9999, far past its last vertex.
    broken->indices.push_back(9999);
    broken->indices.push_back(0);
    broken->indices.push_back(1);
    r.DrawMesh(box, Mat4{});  // no frame yet
    EXPECT_TRUE(log.Contains("outside BeginFrame"));
    r.BeginFrame(540, 960);
    r.DrawMesh(broken, Mat4{});
    r.EndFrame();
    // Covers both refusals: neither the box drawn too early nor the broken mesh reaches the frame.
    EXPECT_EQ(r.lastFrameStats().drawCalls, 0);
    EXPECT_TRUE(log.Contains("is not drawn"));
    EXPECT_FALSE(r.SaveScreenshot("/tmp/never-written.png"));
    EXPECT_TRUE(log.Contains("headless"));
}

// Keeps what a frame hands over to be drawn.
class KeepingRenderer : public Renderer {
public:
    bool headless() const override { return true; }
    std::optional<Bitmap> ReadPixels() override { return std::nullopt; }
    std::vector<SpriteBatcher::Batch> canvas;
    std::vector<SpriteVertex> vertices;
    // -1 matches no expected row, so a frame that was not submitted fails the checks.
    int sceneTop = -1, sceneBottom = -1;

protected:
    // Copies the frame's data so that tests can read it after EndFrame. The stats are left alone,
    // so a value such as sceneRows comes from the base class.
    void Submit(const Frame& f, FrameStats&) override {
        canvas = f.canvas.batches();
        vertices = f.canvas.vertices();
        sceneTop = f.sceneTop;
        sceneBottom = f.sceneBottom;
    }
};

TEST(UniformPicturesTest, PartsOfOneColourAreDrawnPlainWhenThatGivesTheSamePixels) {
    TextureAtlas atlas;
    const Color grey{0.5f, 0.5f, 0.5f};
    // The slice margins of 24 exceed the corner radius of 20, so the middle patch holds one colour
    // and no part of the rounded edge.
    const Sprite white = atlas.AddSliced(Pictures::RoundedRect(64, 64, 20, Color::White()), 24, 24, 24, 24);
    const Sprite faint = atlas.AddSliced(Pictures::RoundedRect(64, 64, 20, Color{1, 1, 1, 0.16f}), 24, 24, 24, 24);
    const Sprite greyPanel = atlas.AddSliced(Pictures::RoundedRect(64, 64, 20, grey), 24, 24, 24, 24);
    const Sprite frame =
        atlas.AddSliced(Pictures::RoundedRect(64, 64, 20, Color{1, 1, 1, 0}, 6, Color::White()), 24, 24, 24, 24);
    const Sprite flat = atlas.Add(Bitmap(8, 8, Rgba8{10, 20, 30, 255}));
    const Sprite ramp = atlas.Add(Pictures::Gradient(8, 64, Color::White(), Color::Black()));
    struct Case {
        const char* what;
        const Sprite* sprite;
        bool sliced;
        Color tint;
        // Zero means the whole quad stays textured; plainColour and opaque then go unchecked,
        // which is why such cases leave them at defaults.
        int plainTriangles;  // drawn without the texture
        Rgba8 plainColour;
        bool opaque;
    };
    // White texels times this tint give the tint itself. Grey is already rounded to 128 in the
    // picture, so multiplying it again could differ from a colour worked out directly, and that
    // case must keep its texture.
    const Color tint{0.2f, 0.6f, 0.8f};
    const Case cases[] = {
        {"white panel, any tint: its middle", &white, true, tint, 2, Rgba8::From(tint), true},
        {"white panel, see-through tint",
         &white,
         true,
         Color{0.2f, 0.6f, 0.8f, 0.5f},
         2,
         Rgba8::From({0.2f, 0.6f, 0.8f, 0.5f}),
         false},
        {"faint panel, white tint", &faint, true, Color::White(), 2, Rgba8{255, 255, 255, 41}, false},
        {"grey panel, white tint", &greyPanel, true, Color::White(), 2, Rgba8{128, 128, 128, 255}, true},
        {"grey panel, tinted: the product would round", &greyPanel, true, tint, 0, {}, false},
        {"white panel drawn unsliced", &white, false, tint, 0, {}, false},
        {"picture of one colour", &flat, false, Color::White(), 2, Rgba8{10, 20, 30, 255}, true},
        {"gradient: a strip per row", &ramp, false, Color::White(), 2 * 65, Rgba8{255, 255, 255, 255}, true},
        {"gradient, tinted: the products would round", &ramp, false, tint, 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new renderer for each case, so nothing kept from an earlier frame can affect the
        // batches.
        KeepingRenderer r;
        r.BeginFrame(540, 960);
        CanvasQuad q;
        q.rect = {100, 100, 400, 300};
        q.sprite = c.sprite;
        q.sliced = c.sliced;
        q.color = c.tint;
        r.DrawQuad(q);
        r.EndFrame();
        int plain = 0, textured = 0;
        for (const SpriteBatcher::Batch& b : r.canvas) {
            (b.texture ? textured : plain) += static_cast<int>(b.indexCount / 3);
            // An empty batch draws nothing, so its opaque flag does not matter.
            if (!b.texture && b.indexCount > 0) {
                EXPECT_EQ(b.opaque, c.opaque);
            }
        }
        EXPECT_EQ(plain, c.plainTriangles);
        // A sliced quad is nine patches, 18 triangles: 2 plain and 16 textured when the middle
        // qualifies, otherwise all 18 textured. An unsliced one is 2 triangles, or 130 for the
        // gradient's 65 strips.
        EXPECT_EQ(plain + textured, c.sliced ? 18 : std::max(2, c.plainTriangles));  // nothing else is left out
        if (c.plainTriangles > 0) {
            bool found = false;
            for (const SpriteVertex& v : r.vertices) found = found || v.color == c.plainColour;
            EXPECT_TRUE(found);
        }
    }

    // A frame with a see-through middle leaves the middle out altogether.
    KeepingRenderer r;
    r.BeginFrame(540, 960);
    CanvasQuad q;
    q.rect = {100, 100, 400, 300};
    q.sprite = &frame;
    q.sliced = true;
    r.DrawQuad(q);
    r.EndFrame();
    int triangles = 0;
    for (const SpriteBatcher::Batch& b : r.canvas) triangles += static_cast<int>(b.indexCount / 3);
    // Eight of the nine patches remain, with two triangles each.
    EXPECT_EQ(triangles, 16);
}

TEST(SceneRowsTest, OpaqueBandsAsWideAsTheScreenHideTheSceneFromTheEdges) {
    // Only the opaque flag is set; no texture is needed, as the row search is what is tested. The
    // bands below hold plain pointers to these sprites, so they must outlive the cases.
    const auto solid = std::make_shared<Sprite>();
    solid->opaque = true;
    const auto seeThrough = std::make_shared<Sprite>();
    struct Band {
        Rect rect;
        Color colour = Color::White();
        const Sprite* sprite = nullptr;
        float rotation = 0;
        // Null means the band is drawn without a clip.
        const Rect* clip = nullptr;
    };
    const Rect narrowClip{10, 0, 1060, 1920};
    struct Case {
        const char* what;
        std::vector<Band> bands;
        // The scene is needed from top up to, but not including, bottom. Two canvas units make a
        // pixel, and one spare row is kept beside a band: an edge at 200 is row 100 and gives top
        // 99, one at 691.2 is row 345.6, rounds up to 346 and gives bottom 347. A fully covered
        // screen gives the empty range 0 to 0.
        int top, bottom;  // pixel rows of 960 (1080 x 1920 canvas units)
    };
    const Case cases[] = {
        {"nothing", {}, 0, 960},
        {"the lower 64 %", {{{0, 691.2f, 1080, 1228.8f}}}, 0, 347},
        {"an opaque picture", {{{0, 691.2f, 1080, 1228.8f}, Color::White(), solid.get()}}, 0, 347},
        {"top and two chained at the bottom",
         {{{0, 0, 1080, 200}}, {{0, 1500, 1080, 420}}, {{0, 1000, 1080, 500}}},
         99,
         501},
        {"wider than the screen", {{{-50, 1000, 1200, 1000}}}, 0, 501},
        {"see-through colour", {{{0, 1000, 1080, 920}, Color{1, 1, 1, 0.99f}}}, 0, 960},
        {"picture with see-through pixels", {{{0, 1000, 1080, 920}, Color::White(), seeThrough.get()}}, 0, 960},
        {"a unit narrower", {{{1, 1000, 1079, 920}}}, 0, 960},
        {"turned", {{{0, 1000, 1080, 920}, Color::White(), nullptr, 1}}, 0, 960},
        {"clipped narrower", {{{0, 1000, 1080, 920}, Color::White(), nullptr, 0, &narrowClip}}, 0, 960},
        {"short of the edge", {{{0, 1000, 1080, 900}}}, 0, 960},
        {"the whole screen", {{{0, 0, 1080, 1920}}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeepingRenderer r;
        r.BeginFrame(540, 960);
        for (const Band& b : c.bands) {
            // Pushed and popped around a single band, so a clip cannot narrow the bands after it.
            if (b.clip) r.PushClip(*b.clip);
            CanvasQuad q;
            q.rect = b.rect;
            q.color = b.colour;
            q.sprite = b.sprite;
            q.rotation = b.rotation;
            r.DrawQuad(q);
            if (b.clip) r.PopClip();
        }
        r.EndFrame();
        EXPECT_EQ(r.sceneTop, c.top);
        EXPECT_EQ(r.sceneBottom, c.bottom);
        EXPECT_EQ(r.lastFrameStats().sceneRows, c.bottom - c.top);
    }
}

}  // namespace
}  // namespace engine
