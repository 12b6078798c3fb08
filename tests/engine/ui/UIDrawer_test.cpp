#include <gtest/gtest.h>

#include <vector>

#include "engine/render/NullRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawer.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;

namespace {

class UIDrawerTest : public engine::testing::UiTestScene {
protected:
    std::vector<UIDrawer::Command> Build() { return UIDrawer::Build({1080, 1920}); }
};

TEST_F(UIDrawerTest, GraphicsAreDrawnInHierarchyOrderInLayerUnits) {
    Image* back = ImageBox("back", {540, 960}, {1000, 800});
    back->SetColor(Color::Hex(0x223344));
    Image* child = ImageBox("child", {100, 700}, {200, 100}, back->transform());
    child->SetFillMethod(FillMethod::Radial360);
    child->SetFillAmount(0.5f);
    Text* label = RectTransform::Create("label", back->transform())->gameObject()->AddComponent<Text>();
    label->rectTransform()->SetSizeDelta({300, 60});
    label->SetText("LEVEL 3");
    Image* hidden = ImageBox("hidden", {100, 100}, {50, 50});
    hidden->gameObject()->SetActive(false);

    const auto cmds = Build();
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
    panel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    panel->gameObject()->AddComponent<RectMask2D>();
    Image* inside = ImageBox("inside", {300, 300}, {100, 100}, panel->transform());
    inside->transform()->SetLocalEulerAngles({0, 0, 30});
    Image* gone = ImageBox("gone", {300, 300}, {100, 100}, panel->transform());
    gone->SetAlpha(0);
    ImageBox("after", {100, 100}, {50, 50});

    const auto cmds = Build();
    using K = UIDrawer::Command::Kind;
    std::vector<K> kinds;
    for (const auto& c : cmds) kinds.push_back(c.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::Quad, K::PushClip, K::Quad, K::PopClip, K::Quad}));
    EXPECT_EQ(cmds[0].quad.opacity, 0.5f);
    EXPECT_EQ(cmds[1].rect, (Rect{240, 660, 600, 600}));
    EXPECT_EQ(cmds[2].quad.opacity, 0.5f);
    EXPECT_NEAR(cmds[2].quad.rotation, -30, 1e-3);  // counter-clockwise up is clockwise-negative on screen
    EXPECT_EQ(cmds[4].quad.opacity, 1);

    // The real renderer takes the same calls.
    NullRenderer renderer;
    renderer.BeginFrame(1080, 1920);
    UIDrawer::Draw(renderer);
    renderer.EndFrame();
    EXPECT_EQ(renderer.lastFrameStats().quads, 3);
}

}  // namespace
