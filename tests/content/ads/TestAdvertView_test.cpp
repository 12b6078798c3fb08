/*
 * Drives the test advert view through a real AdNetwork and an engine stepped by hand, and checks
 * what the player sees and which events the network raises. The network presents its adverts on
 * the view; taps on the view's buttons come back as network events, which the fixture collects as
 * strings in order. Time passes only through Frame, so each countdown is exact to a step of a
 * tenth of a second.
 */
#include "content/ads/TestAdvertView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawer.h"
#include "sdk/AdNetwork.h"

namespace {

using content::TestAdvertView;
using sdk::AdNetwork;

// engine_ is declared first, so it exists before the constructor body creates the view and is
// destroyed after the other members. The view is held as a plain pointer that the fixture does not
// delete.
class TestAdvertViewTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.1f;

    TestAdvertViewTest() {
        engine::Log::SetStderrEnabled(false);
        engine::Screen::SetSize({540, 960});
        view = TestAdvertView::Create();
        // The two-second video sets the timings below: the countdown texts and the moment of the
        // reward follow from it.
        network = std::make_unique<AdNetwork>(AdNetwork::Settings{.adsAvailable = true, .videoSeconds = 2.0f});
        network->SetPresenter(view);
        AdNetwork& n = *network;
        // Subscribed before Init, so no event of the network can be missed. The callbacks capture
        // the fixture and append to its events list.
        subs.push_back(
            n.onRewardedVideoAdRewardedEvent.Subscribe([this](AdNetwork::Placement) { events.push_back("rewarded"); }));
        subs.push_back(n.onRewardedVideoAdClosedEvent.Subscribe([this] { events.push_back("video closed"); }));
        subs.push_back(n.onRewardedVideoAdClickedEvent.Subscribe(
            [this](AdNetwork::Placement) { events.push_back("video clicked"); }));
        subs.push_back(n.onInterstitialAdClickedEvent.Subscribe([this] { events.push_back("interstitial clicked"); }));
        subs.push_back(n.onInterstitialAdClosedEvent.Subscribe([this] { events.push_back("interstitial closed"); }));
        n.Init("0a1b2c3d", {AdNetwork::AdUnit::Interstitial, AdNetwork::AdUnit::RewardedVideo});
        // The interstitial is loaded here for the test that shows it; one frame then runs before
        // any test body.
        n.LoadInterstitial();
        Run(0.1);
    }
    ~TestAdvertViewTest() override {
        // The subscriptions go while the network they belong to is still alive, and both go before
        // the engine.
        subs.clear();
        network.reset();
        engine::Log::SetStderrEnabled(true);
    }
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame. Run(0.1) divides by a float step slightly above
        // 0.1 and gets just under 1, which plain truncation would turn into no frame at all.
        const int frames = static_cast<int>(seconds / kStep + 0.5);
        for (int i = 0; i < frames; ++i) engine_.Frame(kStep);
    }
    // A press and release of the pointer on the middle of a widget.
    void Tap(engine::Behaviour* widget) {
        const auto at = engine::RectTransform::Of(widget->gameObject())->ScreenCenter();
        ASSERT_TRUE(at.has_value());
        // Press and release each get a frame of their own, so a tap lasts 0.2 seconds of engine
        // time.
        engine_.input().InjectPointer(engine::PointerPhase::Down, *at);
        engine_.Frame(kStep);
        engine_.input().InjectPointer(engine::PointerPhase::Up, *at);
        engine_.Frame(kStep);
    }

    engine::Engine engine_;
    TestAdvertView* view = nullptr;
    std::unique_ptr<AdNetwork> network;
    std::vector<engine::Subscription> subs;
    std::vector<std::string> events;
};

TEST_F(TestAdvertViewTest, VideoCountsDownToItsRewardAndWaitsToBeClosed) {
    EXPECT_FALSE(view->IsShowing());
    network->ShowRewardedVideo();
    ASSERT_TRUE(view->IsShowing());
    EXPECT_EQ(view->countdownText()->text(), "Reward in 2 s");
    EXPECT_EQ(view->closeLabel()->text(), "Skip");
    // After 15 frames half a second is left, and the text rounds it up to 1 s.
    Run(1.5);
    EXPECT_EQ(view->countdownText()->text(), "Reward in 1 s");
    // Six more frames make 2.1 seconds, just past the length of the video.
    Run(0.6);
    EXPECT_EQ(view->countdownText()->text(), "Reward earned");
    EXPECT_EQ(view->closeLabel()->text(), "Close");
    EXPECT_EQ(events, std::vector<std::string>{"rewarded"});
    // Waiting on must neither close the advert nor give a second reward; the exact list checked
    // after the tap would show one.
    Run(3);
    EXPECT_TRUE(view->IsShowing());

    Tap(view->closeButton());
    EXPECT_FALSE(view->IsShowing());
    EXPECT_EQ(events, (std::vector<std::string>{"rewarded", "video closed"}));
}

TEST_F(TestAdvertViewTest, SkippingTheVideoEarnsNothing) {
    network->ShowRewardedVideo();
    // Five frames and the two of the tap make 0.7 seconds, so the video is closed well before its
    // reward.
    Run(0.5);
    Tap(view->advertButton());
    view->closeButton()->Click();
    // Runs past the moment the reward would have come, to show that closing stopped the countdown.
    Run(3);
    EXPECT_FALSE(view->IsShowing());
    EXPECT_EQ(events, (std::vector<std::string>{"video clicked", "video closed"}));
}

TEST_F(TestAdvertViewTest, InterstitialCoversTheGameUntilClosed) {
    // A game button on an ordinary canvas, under the advert.
    engine::Canvas* game = engine::Canvas::Create("GameCanvas");
    engine::RectTransform* rect = engine::RectTransform::Create("Play", game->transform());
    // As large as the area passed to UIDrawer::Build below, so the button lies under both advert
    // taps and a click passing through would raise plays.
    rect->SetSizeDelta({1080, 1920});
    rect->gameObject()->AddComponent<engine::Image>();
    auto* play = rect->gameObject()->AddComponent<engine::Button>();
    int plays = 0;
    play->onClick.AddListener([&] { ++plays; });

    network->ShowInterstitial();
    ASSERT_TRUE(view->IsShowing());
    EXPECT_EQ(view->closeLabel()->text(), "Close");
    // Drawn after the game: first the game's button, then the advert's full-screen backdrop, last
    // the close button's caption.
    Run(0.1);
    const auto commands = engine::UIDrawer::Build({1080, 1920});
    // An assertion that ends the test, because commands[1] and back() are read next.
    ASSERT_GE(commands.size(), 3u);
    EXPECT_EQ(commands[1].kind, engine::UIDrawer::Command::Kind::Quad);
    EXPECT_EQ(commands[1].quad.rect, (engine::Rect{0, 0, 1080, 1920}));
    EXPECT_EQ(commands.back().string, "Close");
    Run(5);
    EXPECT_TRUE(view->IsShowing());  // no time limit on screen
    Tap(view->advertButton());
    Tap(view->closeButton());
    EXPECT_FALSE(view->IsShowing());
    EXPECT_EQ(plays, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"interstitial clicked", "interstitial closed"}));

    Tap(play);  // the advert gone, the game takes the pointer again
    EXPECT_EQ(plays, 1);
}

TEST_F(TestAdvertViewTest, TheViewOutlivesSceneLoads) {
    engine_.RegisterScene("Other", [] {});
    // The new scene sets up nothing, so a view that still shows an advert must have survived the
    // change of scene.
    engine_.LoadScene("Other");
    Run(0.1);
    network->ShowRewardedVideo();
    EXPECT_TRUE(view->IsShowing());
}

}  // namespace
