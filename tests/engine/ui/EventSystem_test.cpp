/*
 * Sends taps and drags into a test canvas and checks which objects receive which pointer events,
 * and in what order. The handler components write to the shared g_log, which the fixture clears
 * before a test starts, so a gesture can be read back as a list of strings. Boxes are placed in
 * canvas units, and Px converts a canvas point for a direct raycast. Within a canvas, objects
 * drawn later lie on top and are hit first, so the order of creation matters wherever boxes
 * overlap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;

// Writes every event it gets as "name:event".
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
public:
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    void OnDrop(PointerEventData& e) override {
        Note("drop");
        droppedObject = e.pointerDrag() ? e.pointerDrag()->name() : "";
    }
    std::string droppedObject;

private:
    void Note(const char* what) { g_log.push_back(name() + ":" + what); }
};

// A draggable token: follows the pointer and, while dragged, lets hits pass through it when asked.
class Token : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    bool passThrough = true;
    void OnBeginDrag(PointerEventData&) override {
        g_log.push_back("token:begin");
        // From here until OnEndDrag raycasts skip the token, so the slot beneath it can be found
        // although the token is right under the pointer.
        if (passThrough) group()->SetBlocksRaycasts(false);
    }
    void OnDrag(PointerEventData& e) override {
        Vec2 local;
        RectTransform* parent = RectTransform::Of(gameObject())->parentRect();
        // The pointer is in screen space and the local position is relative to the parent, so the
        // point is converted through the parent's rectangle; if that fails the token stays where
        // it is.
        if (parent->ScreenToLocalPoint(e.position, local)) transform()->SetLocalPosition({local.x, local.y, 0});
    }
    void OnEndDrag(PointerEventData&) override {
        g_log.push_back("token:end");
        group()->SetBlocksRaycasts(true);
    }

private:
    // Adds the canvas group on first use, so a token needs no set-up beyond this component.
    CanvasGroup* group() {
        auto* g = gameObject()->GetComponent<CanvasGroup>();
        return g ? g : gameObject()->AddComponent<CanvasGroup>();
    }
};

// Gives the place of the first matching entry, or g_log.size() when there is none. The tests use
// that size as the sign of an absent event, so comparing two results tells their order once both
// entries are known to exist.
size_t IndexOf(const std::string& entry) {
    return static_cast<size_t>(std::find(g_log.begin(), g_log.end(), entry) - g_log.begin());
}

class EventSystemTest : public engine::testing::UiTestScene {
protected:
    EventSystemTest() { g_log.clear(); }
    Recorder* RecorderBox(const std::string& name, Vec2 centre, Vec2 size, Transform* parent = nullptr) {
        return ImageBox(name, centre, size, parent)->gameObject()->AddComponent<Recorder>();
    }
    // Name of the topmost hit at a canvas point, taken from the front of the raycast result, which
    // is ordered from top to bottom; the word none stands for an empty result.
    std::string TopHit(Vec2 canvasPoint) {
        auto hits = EventSystem::Current()->RaycastAll(Px(canvasPoint));
        return hits.empty() ? std::string("none") : hits.front().gameObject()->name();
    }
};

TEST_F(EventSystemTest, TheLastDrawnGraphicIsHitFirstAndTakesTheClick) {
    RecorderBox("back", {500, 500}, {300, 300});
    Recorder* front = RecorderBox("front", {600, 600}, {300, 300});
    // The boxes span 350 to 650 and 450 to 750 on both axes, so 550 lies in both, while 420, tried
    // below, lies in the back one alone.
    const Vec2 overlap{550, 550};
    auto hits = EventSystem::Current()->RaycastAll(Px(overlap));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject()->name(), "front");
    EXPECT_EQ(hits[1].gameObject()->name(), "back");

    Tap(overlap);
    EXPECT_EQ(g_log, (std::vector<std::string>{"front:down", "front:up", "front:click"}));

    // Moving the back box to the end of its siblings draws it last, so it wins.
    g_log.clear();
    front->transform()->SetAsFirstSibling();
    Tap(overlap);
    EXPECT_EQ(g_log, (std::vector<std::string>{"back:down", "back:up", "back:click"}));
    EXPECT_EQ(TopHit({420, 420}), "back");  // only the back box is there
    EXPECT_EQ(TopHit({50, 50}), "none");
}

TEST_F(EventSystemTest, AHigherCanvasIsOnTop) {
    RecorderBox("low", {500, 500}, {300, 300});
    Canvas* over = Canvas::Create("Over");
    over->SetSortingOrder(5);
    RectTransform* rt = RectTransform::Create("high", over->transform());
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetSizeDelta({300, 300});
    rt->SetAnchoredPosition({500, 500});
    rt->gameObject()->AddComponent<Image>();
    EXPECT_EQ(TopHit({500, 500}), "high");
    over->SetSortingOrder(-5);
    EXPECT_EQ(TopHit({500, 500}), "low");
}

// The later cases differ from the first in one switch each. The panel is created after back, at
// the same place and size, so it takes the press unless that switch removes it from the raycast.
TEST_F(EventSystemTest, WhatCoversTheBackBoxDecidesWhoGetsThePress) {
    struct Case {
        const char* what;
        bool groupBlocks;      // a canvas group on the covering panel
        bool panelActive;
        bool imageEnabled;
        bool raycastTarget;
        const char* receiver;
    };
    const Case cases[] = {
        {"a blocking group", true, true, true, true, "panel"},
        {"a group that lets hits through", false, true, true, true, "back"},
        {"an inactive panel", true, false, true, true, "back"},
        {"a disabled image", true, true, false, true, "back"},
        {"an image that is no raycast target", true, true, true, false, "back"},
    };
    RecorderBox("back", {500, 500}, {400, 400});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_log.clear();
        Image* panel = ImageBox("panel", {500, 500}, {400, 400});
        panel->gameObject()->AddComponent<Recorder>();
        panel->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(c.groupBlocks);
        panel->gameObject()->SetActive(c.panelActive);
        panel->SetEnabled(c.imageEnabled);
        panel->SetRaycastTarget(c.raycastTarget);
        Down({500, 500});
        ASSERT_FALSE(g_log.empty());
        EXPECT_EQ(g_log.front(), std::string(c.receiver) + ":down");
        Up({500, 500});
        GameObject::Destroy(panel->gameObject());
        // Destroy takes effect at the end of a frame; without this step the blocking panel of the
        // first case would still take the press of the second.
        Frame();
    }
}

TEST_F(EventSystemTest, APressThatMovesBecomesADragAndNoClick) {
    RecorderBox("box", {500, 500}, {600, 600});
    // Within the threshold: still a click.
    Down({500, 500});
    // About 5.8 units from the press, sqrt(25 + 9), which has to stay under the drag threshold.
    MoveTo({505, 503});
    Up({505, 503});
    EXPECT_EQ(g_log, (std::vector<std::string>{"box:down", "box:up", "box:click"}));

    g_log.clear();
    Drag({500, 500}, {600, 500}, 2);
    // The two steps give one begin and two drags. The release sends up, then drop, then end; the
    // box gets its own drop because it is still under the pointer, and the click is left out.
    EXPECT_EQ(g_log, (std::vector<std::string>{"box:down", "box:begin", "box:drag", "box:drag", "box:up", "box:drop",
                                               "box:end"}));
}

TEST_F(EventSystemTest, TheDragGoesToTheNearestAncestorThatHandlesIt) {
    struct DragOnly : Behaviour, IBeginDragHandler, IDragHandler, IEndDragHandler {
        void OnBeginDrag(PointerEventData&) override { g_log.push_back("list:begin"); }
        void OnDrag(PointerEventData&) override {}
        void OnEndDrag(PointerEventData&) override { g_log.push_back("list:end"); }
    };
    RectTransform* parent = Box("list", {500, 500}, {600, 600});
    parent->gameObject()->AddComponent<DragOnly>();
    // A child that only takes clicks: a drag on it moves its parent.
    Image* child = ImageBox("entry", {300, 300}, {200, 200}, parent->transform());
    struct ClickOnly : Behaviour, IPointerClickHandler {
        void OnPointerClick(PointerEventData&) override { g_log.push_back("entry:click"); }
    };
    child->gameObject()->AddComponent<ClickOnly>();
    // The list spans 200 to 800 on both axes and the entry is centred 300 in from its corner, at
    // 500, so the press lands on the entry. That has no drag handler, and the search climbs to the
    // list.
    Drag({500, 500}, {500, 700}, 2);
    EXPECT_NE(IndexOf("list:begin"), g_log.size());
    EXPECT_EQ(IndexOf("entry:click"), g_log.size());
    g_log.clear();
    Tap({500, 500});
    EXPECT_EQ(g_log, (std::vector<std::string>{"entry:click"}));
}

TEST_F(EventSystemTest, TheDropReachesTheSlotBeneathAPassThroughTokenBeforeTheDragEnds) {
    // The target comes first, so the token (in the source slot, drawn later) is over it.
    Recorder* target = RecorderBox("target", {800, 300}, {200, 200});
    Recorder* source = RecorderBox("source", {300, 300}, {200, 200});
    Image* tokenImage = ImageBox("token", {100, 100}, {150, 150}, source->transform());
    Token* token = tokenImage->gameObject()->AddComponent<Token>();
    // Catches a drop on the token itself. Its entry for the end of a drag reads token:end, the
    // same as Token's, and IndexOf finds the earliest one.
    Recorder* tokenDrop = tokenImage->gameObject()->AddComponent<Recorder>();
    (void)tokenDrop;

    Drag({300, 300}, {800, 300});
    // The token followed the pointer and is over the target; the drop found the target through it.
    EXPECT_EQ(target->droppedObject, "token");
    const size_t drop = IndexOf("target:drop"), end = IndexOf("token:end");
    ASSERT_LT(drop, g_log.size());
    ASSERT_LT(end, g_log.size());
    // The order matters: OnEndDrag makes the token block again, and a drop looked up after that
    // would find the token instead of the target.
    EXPECT_LT(drop, end);
    EXPECT_EQ(IndexOf("token:drop"), g_log.size());

    // A token that keeps blocking hits takes its own drop; the target gets nothing.
    g_log.clear();
    target->droppedObject.clear();
    token->passThrough = false;
    // The first drag left the token over the target; this puts it back in the middle of its source
    // slot, where the second drag picks it up.
    tokenImage->rectTransform()->SetAnchoredPosition({100, 100});
    Drag({300, 300}, {800, 300});
    EXPECT_EQ(IndexOf("target:drop"), g_log.size());
    // A missing drop would give g_log.size(), which cannot be smaller than the other index, so
    // this also shows that the drop took place.
    EXPECT_LT(IndexOf("token:drop"), IndexOf("token:end"));
}

TEST_F(EventSystemTest, AButtonClicksOnlyWhenItAndItsGroupsAreInteractable) {
    struct Case {
        const char* what;
        bool interactable;
        bool groupInteractable;
        bool componentEnabled;
        int clicks;
    };
    const Case cases[] = {
        {"interactable", true, true, true, 1},
        {"not interactable", false, true, true, 0},
        {"in a group that is not interactable", true, false, true, 0},
        {"a disabled button component", true, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image* panel = ImageBox("panel", {500, 500}, {600, 600});
        panel->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(c.groupInteractable);
        Image* image = ImageBox("button", {300, 300}, {200, 100}, panel->transform());
        Button* button = image->gameObject()->AddComponent<Button>();
        int clicks = 0;
        button->onClick.AddListener([&] { ++clicks; });
        button->SetInteractable(c.interactable);
        button->SetEnabled(c.componentEnabled);
        Frame();
        // The disabled look follows from being not interactable, whether through the button or its
        // group. A disabled component is the exception: it takes no click, yet the image is not
        // expected to carry the disabled tint.
        EXPECT_EQ(image->tint() == button->disabledColor(), c.componentEnabled && c.clicks == 0);
        Tap({500, 500});
        EXPECT_EQ(clicks, c.clicks);
        GameObject::Destroy(panel->gameObject());
        Frame();
    }
}

TEST_F(EventSystemTest, AButtonLooksPressedWhileHeldOverIt) {
    Image* image = ImageBox("button", {500, 500}, {200, 100});
    Button* button = image->gameObject()->AddComponent<Button>();
    Frame();
    Down({500, 500});
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(image->tint(), button->pressedColor());
    Up({500, 500});
    EXPECT_EQ(image->tint(), button->normalColor());
}

TEST_F(EventSystemTest, AHiddenViewTakesNoInput) {
    Recorder* back = RecorderBox("back", {540, 960}, {1080, 1920});
    (void)back;
    Image* panel = ImageBox("ShopView", {540, 960}, {800, 800});
    UIView* view = panel->gameObject()->AddComponent<UIView>();
    // The panel's corner is at 140, 560, so 400 in from it puts the button at 540, 960, the point
    // tapped throughout. The back box lies beneath and its log entry shows when a press gets
    // through.
    Button* close = ImageBox("close", {400, 400}, {200, 200}, panel->transform())->gameObject()->AddComponent<Button>();
    int clicks = 0;
    close->onClick.AddListener([&] { ++clicks; });
    Frame();

    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(IndexOf("back:down"), g_log.size());

    // While it fades out it is still drawn but lets every press through, and once hidden it is off.
    view->Hide();
    EXPECT_EQ(view->state(), UIView::State::Hiding);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(IndexOf("back:down"), g_log.size());
    Frame(30);
    EXPECT_EQ(view->state(), UIView::State::Hidden);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);

    view->Show();
    Frame(30);
    Tap({540, 960});
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, AHandlerThatDestroysThePressedObjectEndsTheGestureQuietly) {
    struct SelfDestroying : Behaviour, IPointerDownHandler, IPointerUpHandler, IBeginDragHandler, IEndDragHandler {
        // Writes nothing to the log, so the empty log below means that no later event reached the
        // object once it had asked to be destroyed.
        void OnPointerDown(PointerEventData&) override { GameObject::Destroy(gameObject()); }
        void OnPointerUp(PointerEventData&) override { g_log.push_back("up"); }
        void OnBeginDrag(PointerEventData&) override { g_log.push_back("begin"); }
        void OnEndDrag(PointerEventData&) override { g_log.push_back("end"); }
    };
    ImageBox("box", {500, 500}, {400, 400})->gameObject()->AddComponent<SelfDestroying>();
    Drag({500, 500}, {700, 500});
    EXPECT_TRUE(g_log.empty());
}

TEST_F(EventSystemTest, AClickThatSwitchesTheWholeUiOffIsSafe) {
    Button* button = ImageBox("button", {500, 500}, {200, 200})->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] {
        ++clicks;
        canvas->gameObject()->SetActive(false);  // the last canvas: the UI machinery goes away
    });
    Frame();
    Tap({500, 500});
    EXPECT_EQ(clicks, 1);
    // With no canvas left there is no current event system, and the tap that follows must cope
    // with that.
    EXPECT_EQ(EventSystem::Current(), nullptr);
    Tap({500, 500});
    EXPECT_EQ(clicks, 1);
    // Switching the canvas back on brings input back after a frame. The listener is still
    // attached, so the next tap counts and switches the UI off once more.
    canvas->gameObject()->SetActive(true);
    Frame();
    Tap({500, 500});
    EXPECT_EQ(clicks, 2);
}

}  // namespace
