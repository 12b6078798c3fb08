/*
 * Drives a joystick through injected keys and a simulated pointer, then reads back its axis,
 * pressed state and handle position. The fixture puts the joystick on a 400 wide background with a
 * handle as its child, and each test starts from that resting state. Input only shows in the axis
 * after a frame has run, so the key cases call Frame between injecting and checking.
 */
#include <gtest/gtest.h>

#include "engine/ui/Joystick.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;

namespace {

class JoystickTest : public engine::testing::UiTestScene {
protected:
    JoystickTest() {
        Image* bg = ImageBox("Joystick", {540, 300}, {400, 400});  // range 200
        stick = bg->gameObject()->AddComponent<Joystick>();
        handle = RectTransform::Create("Handle", bg->transform());
        handle->SetSizeDelta({120, 120});
        // With raycasts off, a press at the centre lands on the background that carries the
        // joystick, not on the handle covering it.
        handle->gameObject()->AddComponent<Image>()->SetRaycastTarget(false);
        stick->SetHandle(handle);
        Frame();
    }
    Joystick* stick;
    RectTransform* handle;
};

TEST_F(JoystickTest, SteeringKeysGiveTheHorizontalAxis) {
    const struct {
        const char* keys[2];
        float axis;
    } cases[] = {{{"Left", nullptr}, -1}, {{"A", nullptr}, -1}, {{"Right", nullptr}, 1},
                 {{"D", nullptr}, 1},     {{"Left", "D"}, 0},     {{"Space", nullptr}, 0}};
    EXPECT_FALSE(stick->pressed());
    EXPECT_EQ(stick->Horizontal(), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys[0]);
        for (const char* k : c.keys)
            if (k) engine.input().InjectKey(k, true);
        Frame();
        EXPECT_EQ(stick->Horizontal(), c.axis);
        // Left with D cancels to axis 0 but still counts as pressed; only Space leaves the stick
        // untouched.
        EXPECT_EQ(stick->pressed(), std::string(c.keys[0]) != "Space");
        for (const char* k : c.keys)
            if (k) engine.input().InjectKey(k, false);
        Frame();
        EXPECT_FALSE(stick->pressed());
        EXPECT_EQ(stick->Horizontal(), 0);
    }
}

TEST_F(JoystickTest, DraggingTheHandleGivesTheAxisUpToItsRange) {
    Down({540, 300});
    EXPECT_TRUE(stick->pressed());
    EXPECT_EQ(stick->Horizontal(), 0);
    stick->SetDeadZone(0.02f);
    MoveTo({540 + 3, 300});  // within the dead zone
    EXPECT_EQ(stick->Horizontal(), 0);
    MoveTo({540 + 8, 300});  // shorter than the drag threshold, yet it steers
    // 8 / 200 = 0.04: past the dead zone the full offset counts, with nothing subtracted.
    EXPECT_NEAR(stick->Horizontal(), 0.04f, 1e-4);
    MoveTo({540 - 100, 300});
    EXPECT_NEAR(stick->Horizontal(), -0.5f, 1e-4);
    EXPECT_NEAR(handle->anchoredPosition().x, -100, 1e-3);
    MoveTo({540 + 700, 300});  // far outside: full deflection
    EXPECT_NEAR(stick->Horizontal(), 1, 1e-4);
    EXPECT_NEAR(handle->anchoredPosition().x, 200, 1e-3);
    Up({540 + 700, 300});
    EXPECT_FALSE(stick->pressed());
    EXPECT_EQ(stick->Horizontal(), 0);
    EXPECT_EQ(handle->anchoredPosition(), (Vec2{0, 0}));
}

}  // namespace
