/*
 * Checks the command list that UIDrawer builds from a canvas, and what reaches a renderer from it.
 * The first tests place boxes in y-up canvas units and compare the commands' y-down rectangles,
 * order, opacity and clips. The CoverTest fixture then puts a screen-filling picture between a
 * panel and a small picture, and checks when the UI and the 3D scene beneath it are left out. Its
 * tests change the cover, build the layer again and compare names derived from the quads' widths.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/SceneDrawer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawer.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;

namespace {

class UIDrawerTest : public engine::testing::UiTestScene {
protected:
    // The layer has the same size as the canvas, so one canvas unit is one layer unit and only the
    // y axis is flipped.
    std::vector<UIDrawer::Command> Build() { return UIDrawer::Build({1080, 1920}); }
};

TEST_F(UIDrawerTest, GraphicsAreDrawnInHierarchyOrderInLayerUnits) {
    // Spans y 560 to 1360 counted from the bottom, so its top edge in the layer is 1920 - 1360 =
    // 560.
    Image* back = ImageBox("back", {540, 960}, {1000, 800});
    back->SetColor(Color::Hex(0x223344));
    Image* child = ImageBox("child", {100, 700}, {200, 100}, back->transform());
    child->SetFillMethod(FillMethod::Radial360);
    child->SetFillAmount(0.5f);
    Text* label = RectTransform::Create("label", back->transform())->gameObject()->AddComponent<Text>();
    // No anchors or position are set, and the rectangle expected below has the label centred on
    // its parent.
    label->rectTransform()->SetSizeDelta({300, 60});
    label->SetText("LEVEL 3");
    Image* hidden = ImageBox("hidden", {100, 100}, {50, 50});
    hidden->gameObject()->SetActive(false);

    const auto cmds = Build();
    // The inactive box adds no command. This is an ASSERT because the lines below index into the
    // list.
    ASSERT_EQ(cmds.size(), 3u);
    ASSERT_EQ(cmds[0].kind, UIDrawer::Command::Kind::Quad);
    // The back box: 1000 x 800 centred, in y-down units.
    EXPECT_EQ(cmds[0].quad.rect, (Rect{40, 560, 1000, 800}));
    EXPECT_EQ(cmds[0].quad.color, Color::Hex(0x223344));
    // The child: centred 100 in from the back's left and 700 up from its bottom (560).
    EXPECT_EQ(cmds[1].quad.rect, (Rect{40, 1920 - (560 + 700 + 50), 200, 100}));
    EXPECT_EQ(cmds[1].quad.fill, FillMethod::Radial360);
    EXPECT_EQ(cmds[1].quad.fillAmount, 0.5f);
    ASSERT_EQ(cmds[2].kind, UIDrawer::Command::Kind::Text);
    EXPECT_EQ(cmds[2].string, "LEVEL 3");
    EXPECT_EQ(cmds[2].rect, (Rect{540 - 150, 960 - 30, 300, 60}));

    // A half-size layer gets everything at half size.
    const auto half = UIDrawer::Build({540, 960});
    EXPECT_EQ(half[0].quad.rect, (Rect{20, 280, 500, 400}));
    EXPECT_EQ(half[2].style.size, label->fontSize() * 0.5f);
}

TEST_F(UIDrawerTest, GroupsFadeMasksClipAndTurnsAreKept) {
    Image* panel = ImageBox("panel", {540, 960}, {600, 600});
    // The group's alpha reaches the panel's own quad as well as its child's; "after" is a sibling
    // outside the group and keeps opacity 1.
    panel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    panel->gameObject()->AddComponent<RectMask2D>();
    Image* inside = ImageBox("inside", {300, 300}, {100, 100}, panel->transform());
    inside->transform()->SetLocalEulerAngles({0, 0, 30});
    Image* gone = ImageBox("gone", {300, 300}, {100, 100}, panel->transform());
    // Fully transparent graphics yield no command, which is why only one quad stands between the
    // clip commands below.
    gone->SetAlpha(0);
    ImageBox("after", {100, 100}, {50, 50});

    const auto cmds = Build();
    using K = UIDrawer::Command::Kind;
    std::vector<K> kinds;
    for (const auto& c : cmds) kinds.push_back(c.kind);
    // The mask clips the panel's children but not the panel itself: its quad comes before
    // PushClip, and PopClip comes before the next sibling.
    EXPECT_EQ(kinds, (std::vector<K>{K::Quad, K::PushClip, K::Quad, K::PopClip, K::Quad}));
    EXPECT_EQ(cmds[0].quad.opacity, 0.5f);
    // The clip is the panel's own box: left 540 - 300 = 240, top 1920 - (960 + 300) = 660.
    EXPECT_EQ(cmds[1].rect, (Rect{240, 660, 600, 600}));
    EXPECT_EQ(cmds[2].quad.opacity, 0.5f);
    EXPECT_NEAR(cmds[2].quad.rotation, -30, 1e-3);  // counter-clockwise up is clockwise-negative on screen
    EXPECT_EQ(cmds[4].quad.opacity, 1);

    // The real renderer takes the same calls.
    NullRenderer renderer;
    renderer.BeginFrame(1080, 1920);
    UIDrawer::Draw(renderer);
    renderer.EndFrame();
    // The panel, "inside" and "after"; the clip commands do not count as quads.
    EXPECT_EQ(renderer.lastFrameStats().quads, 3);
}

// What a screen-filling opaque picture hides is not drawn: neither the UI under it nor the 3D scene.
class CoverTest : public UIDrawerTest {
protected:
    // The engine and the canvas are members of the base fixture, so they exist before SetUp runs
    // and objects can be created here. The box at the origin is the one mesh that DrawScene can
    // count.
    void SetUp() override {
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->transform()->SetPosition({0, 0, -5});
        auto* car = GameObject::Create("Car")->AddComponent<MeshRenderer>();
        car->mesh = std::make_shared<const Mesh>(MeshBuilder::Box({1, 1, 1}, Color::White()));
        MakeImages();
    }
    // A panel with a text, the screen-filling cover over them, a small picture above it.
    void MakeImages() {
        under = ImageBox("under", {540, 960}, {600, 600});
        label = RectTransform::Create("label", under->transform())->gameObject()->AddComponent<Text>();
        label->SetText("UNDER");
        cover = ImageBox("cover", {540, 960}, {1080, 1920});
        cover->SetColor(Color::Hex(0x112233));
        above = ImageBox("above", {100, 100}, {50, 50});
        // The label is not listed because it is a child of "under". Assigning the whole list also
        // drops pointers to objects destroyed in an earlier round.
        made = {under->gameObject(), cover->gameObject(), above->gameObject()};
        Frame();
    }
    // The quads (named by their width) and texts drawn, in order; whether the layer said it covers.
    std::vector<std::string> Drawn(bool* covers = nullptr) {
        const UIDrawer::Layer layer = UIDrawer::BuildLayer({1080, 1920});
        if (covers) *covers = layer.coversLayer;
        std::vector<std::string> names;
        for (const auto& c : layer.commands) {
            if (c.kind == UIDrawer::Command::Kind::Text) names.push_back("text:" + c.string);
            // Any width other than 600 or 50 reads as "cover", so the cover keeps its name when a
            // case resizes it to 1300.
            if (c.kind == UIDrawer::Command::Kind::Quad)
                names.push_back(c.quad.rect.width == 600 ? "under" : c.quad.rect.width == 50 ? "above" : "cover");
        }
        return names;
    }
    // Unlike the UIDrawer::Draw call above, this one has no BeginFrame or EndFrame around it; the
    // stats are read straight after Draw.
    static FrameStats DrawScene() {
        NullRenderer renderer;
        SceneDrawer::Draw(renderer, 1080, 1920);
        return renderer.lastFrameStats();
    }
    const std::vector<std::string> kCovered{"cover", "above"};
    Camera* camera = nullptr;
    Image *under = nullptr, *cover = nullptr, *above = nullptr;
    Text* label = nullptr;
    std::vector<GameObject*> made;
};

TEST_F(CoverTest, AnOpaqueScreenFillingPictureHidesTheUiAndTheSceneUnderIt) {
    bool covers = false;
    EXPECT_EQ(Drawn(&covers), kCovered);
    EXPECT_TRUE(covers);
    FrameStats stats = DrawScene();
    EXPECT_EQ(stats.meshes, 0);
    EXPECT_EQ(stats.quads, 2);
    EXPECT_EQ(stats.texts, 0);

    // Taken away, everything under it is back, the frame after and in the same frame alike.
    cover->gameObject()->SetActive(false);
    // No Frame() runs after SetActive, so the build itself has to notice that the cover is gone.
    EXPECT_EQ(Drawn(&covers), (std::vector<std::string>{"under", "text:UNDER", "above"}));
    EXPECT_FALSE(covers);
    stats = DrawScene();
    EXPECT_EQ(stats.meshes, 1);
    EXPECT_EQ(stats.quads, 2);
    EXPECT_EQ(stats.texts, 1);
    cover->gameObject()->SetActive(true);
    EXPECT_EQ(Drawn(), kCovered);
    EXPECT_EQ(Drawn(), kCovered);  // again, starting from the cover it found
}

TEST_F(CoverTest, OnlyAWholeOpaqueCoverHides) {
    const auto seeThrough = std::make_shared<Sprite>();
    const auto solid = std::make_shared<Sprite>();
    // This flag is all that separates the two sprites; the row using the one left at its default
    // expects no hiding.
    solid->opaque = true;
    struct Case {
        const char* what;
        // The lambdas capture the fixture, not the pointer's value, so each one changes the cover
        // that exists when it is called, after MakeImages has replaced it.
        std::function<void()> change;
        bool hides;
    };
    const Case cases[] = {
        {"opaque picture", [&] { cover->SetSprite(solid); }, true},
        {"picture with see-through pixels", [&] { cover->SetSprite(seeThrough); }, false},
        {"colour not quite opaque", [&] { cover->SetAlpha(0.99f); }, false},
        {"group fading it", [&] { cover->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f); }, false},
        {"a pressed button's tint",
         [&] {
             // The image's own colour stays opaque; the tint's alpha of 0.9 alone must stop it
             // from hiding.
             cover->SetTint(Color{0.8f, 0.8f, 0.8f, 0.9f});
         },
         false},
        {"turned",
         [&] {
             // One degree is enough to bare the corners: measured along the turned cover's axes, a
             // screen corner lies about 557 units across from the centre, past the half width of
             // 540.
             cover->transform()->SetLocalEulerAngles({0, 0, 1});
         },
         false},
        {"one unit short",
         [&] {
             // The centre stays put, so half a unit is left open at the top and at the bottom.
             cover->rectTransform()->SetSizeDelta({1080, 1919});
         },
         false},
        {"moved off by one unit",
         [&] {
             // The left edge moves to 541 - 540 = 1, leaving a strip one unit wide.
             cover->rectTransform()->SetAnchoredPosition({541, 960});
         },
         false},
        {"larger than the screen",
         [&] {
             cover->rectTransform()->SetSizeDelta({1300, 2100});
         },
         true},
        {"partly filled",
         [&] {
             cover->SetFillMethod(FillMethod::Horizontal);
             cover->SetFillAmount(0.99f);
         },
         false},
        {"clipped by a smaller mask",
         [&] {
             // The frame is created after "above", so moving the cover into it would put the cover
             // on top; SetAsLastSibling restores the order under, cover, above.
             RectTransform* frame = Box("frame", {540, 960}, {1000, 1800});
             frame->gameObject()->AddComponent<RectMask2D>();
             // Listed so that the next round destroys the frame, and the cover inside it, too.
             made.push_back(frame->gameObject());
             cover->transform()->SetParent(frame->transform(), false);
             // With centred anchors, position (0, 0) keeps the cover in the middle of the screen
             // at full size, so only the 1000 x 1800 mask makes it fall short.
             cover->rectTransform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
             cover->rectTransform()->SetAnchoredPosition({0, 0});
             above->transform()->SetAsLastSibling();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from new images, so no change carries over; the camera and the box
        // stay.
        for (GameObject* go : made) GameObject::Destroy(go);
        Frame();
        MakeImages();
        ASSERT_EQ(Drawn(), kCovered);  // the frame before was covered
        c.change();
        Frame();
        // Starts as the wrong answer, so the check passes only if the build really reports the
        // right one.
        bool covers = !c.hides;
        const auto drawn = Drawn(&covers);
        EXPECT_EQ(covers, c.hides);
        if (c.hides) {
            EXPECT_EQ(drawn, kCovered);
        } else {
            EXPECT_EQ(drawn.front(), "under");
            // A list that is too short compares as an empty string and fails instead of being read
            // past its end.
            EXPECT_EQ(drawn.size() >= 2 ? drawn[1] : "", "text:UNDER");
        }
    }
}

}  // namespace
