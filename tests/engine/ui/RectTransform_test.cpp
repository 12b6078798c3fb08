#include <gtest/gtest.h>

#include "engine/scene3d/Camera.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;

namespace {

class RectTransformTest : public engine::testing::UiTestScene {};

void ExpectNear(Vec2 a, Vec2 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

TEST_F(RectTransformTest, RectsFollowTheirAnchorsAndPivot) {
    // A top bar stretched across the top, 200 high; a badge anchored at its right end.
    RectTransform* bar = RectTransform::Create("bar", canvas->transform());
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({-40, 200});
    bar->SetAnchoredPosition({0, -10});
    RectTransform* badge = RectTransform::Create("badge", bar->transform());
    badge->SetAnchors({1, 0.5f}, {1, 0.5f});
    badge->SetPivot({1, 0.5f});
    badge->SetSizeDelta({100, 80});
    badge->SetAnchoredPosition({-20, 0});

    EXPECT_EQ(bar->size(), (Vec2{1040, 200}));
    const UIRect b = bar->CanvasBounds();
    ExpectNear(b.min, {20, 1920 - 210});
    const UIRect g = badge->CanvasBounds();
    ExpectNear(g.max(), {1060 - 20, 1920 - 110 + 40});
    EXPECT_EQ(badge->anchoredPosition(), (Vec2{-20, 0}));
    const auto centre = badge->ScreenCenter();
    ASSERT_TRUE(centre.has_value());
    ExpectNear(*centre, {1040 - 50, 110});
}

TEST_F(RectTransformTest, AResizedWindowKeepsAnchoredPositions) {
    RectTransform* corner = RectTransform::Create("corner", canvas->transform());
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetSizeDelta({100, 100});
    corner->SetAnchoredPosition({-60, -60});
    RectTransform* panel = RectTransform::Create("panel", canvas->transform());
    panel->Stretch(10, 10, 10, 10);

    // Half the width at the same height: matching the width, the canvas is 1080 wide and taller.
    Screen::SetSize({540, 1920});
    Frame();
    EXPECT_EQ(canvas->size(), (Vec2{1080, 3840}));
    EXPECT_EQ(corner->anchoredPosition(), (Vec2{-60, -60}));
    ExpectNear(corner->CanvasBounds().center(), {1080 - 60, 3840 - 60});
    EXPECT_EQ(panel->size(), (Vec2{1060, 3820}));
    // Screen and canvas points map onto each other through the scale.
    ExpectNear(canvas->ScreenToCanvas({270, 0}), {540, 3840});
    ExpectNear(canvas->CanvasToScreen({1080, 0}), {540, 1920});
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);

    // Matching the height instead.
    canvas->SetReferenceResolution({1080, 1920}, 1);
    EXPECT_EQ(canvas->size(), (Vec2{540, 1920}));
    ExpectNear(corner->CanvasBounds().center(), {540 - 60, 1920 - 60});
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform* text = RectTransform::Create("cash", canvas->transform());
    text->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    text->transform()->SetLocalPosition({0, 80, 0});  // what a tween of the local position does
    EXPECT_EQ(text->anchoredPosition(), (Vec2{-540, 80 - 960}));
    text->SetAnchoredPosition({0, 80});
    ExpectNear(text->CanvasBounds().center(), {540, 1040});
}

TEST_F(RectTransformTest, ARotatedRectIsHitWhereItIsDrawn) {
    RectTransform* bar = RectTransform::Create("bar", canvas->transform());
    bar->SetAnchors({0, 0}, {0, 0});
    bar->SetSizeDelta({400, 40});
    bar->SetAnchoredPosition({540, 960});
    bar->transform()->SetLocalEulerAngles({0, 0, 90});  // now 40 wide, 400 high
    EXPECT_TRUE(bar->ContainsScreenPoint(Px({540, 960 + 150})));
    EXPECT_FALSE(bar->ContainsScreenPoint(Px({540 + 150, 960})));
    bar->transform()->SetLocalScale({0, 0, 1});  // collapsed: nothing hits it
    EXPECT_FALSE(bar->ContainsScreenPoint(Px({540, 960})));
}

TEST_F(RectTransformTest, ScreenPointsBecomeWorldPointsAtADistanceFromTheCamera) {
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->transform()->SetPosition({3, 2, -10});
    Camera* cam = camObject->AddComponent<Camera>();
    ASSERT_EQ(Camera::Current(), cam);

    // The window's centre is straight ahead; its top edge is at half the field of view.
    const Vec3 centre = cam->ScreenToWorldPoint({540, 960, 100});
    EXPECT_NEAR(centre.x, 3, 1e-3);
    EXPECT_NEAR(centre.y, 2, 1e-3);
    EXPECT_NEAR(centre.z, 90, 1e-3);
    const Vec3 top = cam->ScreenToWorldPoint({540, 0, 100});
    EXPECT_NEAR(top.y - 2, 100 * std::tan(30 * kDeg2Rad), 1e-2);
    const Vec3 back = cam->WorldToScreenPoint(top);
    EXPECT_NEAR(back.x, 540, 1e-2);
    EXPECT_NEAR(back.y, 0, 1e-2);
    EXPECT_NEAR(back.z, 100, 1e-3);

    // A camera canvas at 100 units: the world point under the pointer is the canvas point under it.
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera, nullptr, 100);
    RectTransform* token = RectTransform::Create("token", canvas->transform());
    const Vec2 pointer{300, 500};
    token->transform()->SetPosition(cam->ScreenToWorldPoint({pointer.x, pointer.y, 100}));
    const auto shown = token->ScreenCenter();
    ASSERT_TRUE(shown.has_value());
    ExpectNear(*shown, pointer, 1e-2f);
    ExpectNear(canvas->ScreenToCanvas(pointer), canvas->WorldToCanvas(token->transform()->position()), 1e-2f);
}

}  // namespace
