/*
 * Checks how UIView finds, shows, hides and groups views, and how a view follows its object being
 * switched on or off directly. The tests create views through one helper that logs the shown and
 * hidden events, then step frames and compare state, group alpha, scale and that log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIView.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;

namespace {

class UIViewTest : public engine::testing::UiTestScene {
protected:
    UIView* View(const std::string& name, bool startHidden) {
        Image* img = ImageBox(name, {540, 960}, {600, 600});
        UIView* v = img->gameObject()->AddComponent<UIView>();
        // The name is captured by value because the listener outlives this call's parameter.
        v->onShown.AddListener([this, name] { events.push_back(name + " shown"); });
        v->onHidden.AddListener([this, name] { events.push_back(name + " hidden"); });
        if (startHidden) v->HideImmediate();
        // Drops anything logged during setup, so tests see only the events they cause.
        events.clear();
        return v;
    }
    std::vector<std::string> events;
};

TEST_F(UIViewTest, ViewsAreFoundByNameEvenWhileHidden) {
    UIView* shop = View("ShopView", true);
    UIView* wheel = View("WheelPanel", false);
    wheel->SetViewName("SpinWheel");
    EXPECT_EQ(UIView::Find("ShopView"), shop);
    EXPECT_EQ(UIView::Find("SpinWheel"), wheel);
    // The view's name, once set, replaces the object's name for lookups.
    EXPECT_EQ(UIView::Find("WheelPanel"), nullptr);
    EXPECT_FALSE(UIView::ShowView("Nowhere"));
    EXPECT_TRUE(UIView::ShowView("ShopView"));
    EXPECT_TRUE(shop->IsVisible());
    EXPECT_TRUE(shop->gameObject()->activeSelf());
}

TEST_F(UIViewTest, ShowingAndHidingAnimateOnUnscaledTime) {
    UIView* popup = View("Popup", true);
    CanvasGroup* group = popup->GetComponent<CanvasGroup>();
    Time::SetTimeScale(0);  // a frozen game still animates its views

    popup->Show();
    // One frame of 1/60 s lands inside the animation, so alpha and scale are still partway.
    Frame();
    EXPECT_EQ(popup->state(), UIView::State::Showing);
    EXPECT_GT(group->alpha(), 0);
    EXPECT_LT(group->alpha(), 1);
    EXPECT_LT(popup->transform()->localScale().x, 1);
    EXPECT_TRUE(events.empty());
    // Twenty frames are a third of a second, enough for the animation to finish.
    Frame(20);
    EXPECT_EQ(popup->state(), UIView::State::Visible);
    EXPECT_EQ(group->alpha(), 1);
    EXPECT_EQ(popup->transform()->localScale(), Vec3::One());
    EXPECT_EQ(events, (std::vector<std::string>{"Popup shown"}));

    popup->Hide();
    // The view stops counting as visible and stops blocking input at once, while its object stays
    // active until the animation ends.
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_FALSE(group->blocksRaycasts());
    Frame(20);
    EXPECT_EQ(popup->state(), UIView::State::Hidden);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->transform()->localScale(), Vec3::One());
    EXPECT_EQ(events, (std::vector<std::string>{"Popup shown", "Popup hidden"}));
    popup->Hide();  // hiding a hidden view does nothing
    Frame();
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(UIViewTest, ShowingAViewOfAGroupHidesTheOthers) {
    UIView* a = View("Dashboard", false);
    UIView* b = View("Settings", true);
    UIView* c = View("Loot", false);  // in no group
    a->SetGroup("panels");
    b->SetGroup("panels");
    b->Show();
    Frame(20);
    EXPECT_FALSE(a->IsVisible());
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_TRUE(b->IsVisible());
    EXPECT_TRUE(c->IsVisible());
}

TEST_F(UIViewTest, AViewSwitchedOnOrOffFromOutsideFollows) {
    UIView* screen = View("GameOver", true);
    screen->gameObject()->SetActive(true);
    // No frame has run: switching the object on goes straight to Visible, whereas Show() below
    // passes through Showing.
    EXPECT_EQ(screen->state(), UIView::State::Visible);
    EXPECT_TRUE(screen->GetComponent<CanvasGroup>()->blocksRaycasts());
    screen->gameObject()->SetActive(false);
    EXPECT_EQ(screen->state(), UIView::State::Hidden);
    screen->Show();
    EXPECT_EQ(screen->state(), UIView::State::Showing);
}

}  // namespace
