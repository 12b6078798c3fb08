/*
 * Drives the advert network frame by frame and compares the events it delivers, in order, with
 * written lists. The fixture holds the engine, the network, the subscriptions and the `events` log
 * the handlers write to: Start() subscribes and initialises, Run() advances frames, and Take()
 * hands over what has arrived since the last look. Showing an advert changes the network's state
 * at once, but its events come with a later frame, so the usual check is a call, a Run() and a
 * Take(). Without a presenter adverts end by themselves; with FakePresenter the test has to close
 * them.
 */
#include "sdk/AdNetwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "sdk/AdPresenter.h"

namespace {

using sdk::AdNetwork;
using Unit = AdNetwork::AdUnit;

// A screen that records what it was asked to show and lets the test act as the player.
class FakePresenter : public sdk::AdPresenter {
public:
    void ShowAdvert(AdNetwork& n, AdNetwork::AdUnit unit) override {
        network = &n;
        calls.push_back(unit == Unit::Interstitial ? "show interstitial" : "show video");
    }
    void UpdateAdvert(float secondsLeft) override { lastSecondsLeft = secondsLeft; }
    void HideAdvert() override {
        network = nullptr;
        calls.push_back("hide");
    }
    // Set while an advert is on screen and null again after HideAdvert(), so a test can press
    // click or close through it only in between.
    AdNetwork* network = nullptr;
    std::vector<std::string> calls;
    // -1 means that no UpdateAdvert() has come yet.
    float lastSecondsLeft = -1;
};

class AdNetworkTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.1f;

    void SetUp() override { engine::Log::SetStderrEnabled(false); }
    void TearDown() override {
        // The subscriptions go first, while the network they came from still exists, and the
        // engine goes last. Logging is switched back on once all of them are gone.
        subs.clear();
        network.reset();
        engine_.reset();
        engine::Log::SetStderrEnabled(true);
    }

    // A started network whose every event is written to `events` by name.
    void Start(AdNetwork::Settings settings, std::string_view appKey = "0a1b2c3d") {
        network = std::make_unique<AdNetwork>(settings);
        AdNetwork& n = *network;
        // Builds a handler that keeps only the `what` pointer, which works because string literals
        // live as long as the program.
        auto name = [this](const char* what) { return [this, what] { events.emplace_back(what); }; };
        // Adds the code after the name, giving texts such as "InterstitialShowFailed 509".
        auto error = [this](const char* what) {
            return [this, what](AdNetwork::Error e) { events.push_back(std::string(what) + " " + std::to_string(e.code)); };
        };
        // Adds the placement's name instead, as in "VideoRewarded DefaultRewardedVideo".
        auto placement = [this](const char* what) {
            return [this, what](AdNetwork::Placement p) { events.push_back(std::string(what) + " " + p.placementName); };
        };
        subs.push_back(n.onInterstitialAdReadyEvent.Subscribe(name("InterstitialReady")));
        subs.push_back(n.onInterstitialAdLoadFailedEvent.Subscribe(error("InterstitialLoadFailed")));
        subs.push_back(n.onInterstitialAdShowSucceededEvent.Subscribe(name("InterstitialShowSucceeded")));
        subs.push_back(n.onInterstitialAdShowFailedEvent.Subscribe(error("InterstitialShowFailed")));
        subs.push_back(n.onInterstitialAdClickedEvent.Subscribe(name("InterstitialClicked")));
        subs.push_back(n.onInterstitialAdOpenedEvent.Subscribe(name("InterstitialOpened")));
        subs.push_back(n.onInterstitialAdClosedEvent.Subscribe(name("InterstitialClosed")));
        subs.push_back(n.onRewardedVideoAdOpenedEvent.Subscribe(name("VideoOpened")));
        subs.push_back(n.onRewardedVideoAdClickedEvent.Subscribe(placement("VideoClicked")));
        subs.push_back(n.onRewardedVideoAdClosedEvent.Subscribe(name("VideoClosed")));
        subs.push_back(n.onRewardedVideoAvailabilityChangedEvent.Subscribe(
            [this](bool a) { events.push_back(a ? "VideoAvailable" : "VideoUnavailable"); }));
        subs.push_back(n.onRewardedVideoAdStartedEvent.Subscribe(name("VideoStarted")));
        subs.push_back(n.onRewardedVideoAdEndedEvent.Subscribe(name("VideoEnded")));
        subs.push_back(n.onRewardedVideoAdRewardedEvent.Subscribe(placement("VideoRewarded")));
        subs.push_back(n.onRewardedVideoAdShowFailedEvent.Subscribe(error("VideoShowFailed")));
        // Comes after all the subscriptions, so that no event it causes can be missed.
        n.Init(appKey, {Unit::Interstitial, Unit::RewardedVideo});
    }
    void Run(double seconds) {
        // 0.1 / 0.1f comes to just under 1 and would be cut to 0 frames. Adding 0.5 first makes
        // Run(0.1) one frame and Run(1.8) eighteen.
        const int frames = static_cast<int>(seconds / kStep + 0.5);
        for (int i = 0; i < frames; ++i) engine_->Frame(kStep);
    }
    // The events delivered since the last call.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    std::unique_ptr<engine::Engine> engine_ = std::make_unique<engine::Engine>();
    std::unique_ptr<AdNetwork> network;
    std::vector<engine::Subscription> subs;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(AdNetworkTest, HeadlessVideoPaysAfterItsTimeThenClosesAndReloads) {
    Start({.adsAvailable = true, .videoSeconds = 2.0f});
    EXPECT_FALSE(network->IsRewardedVideoAvailable());  // loads on the next frame
    Run(0.1);
    EXPECT_EQ(Take(), Events{"VideoAvailable"});
    ASSERT_TRUE(network->IsRewardedVideoAvailable());

    network->ShowRewardedVideo();
    EXPECT_TRUE(Take().empty());  // nothing from inside the call
    EXPECT_TRUE(network->IsShowing());
    Run(0.1);
    EXPECT_EQ(Take(), (Events{"VideoOpened", "VideoStarted", "VideoUnavailable"}));
    // The opening frame already counts toward the two seconds: 1 + 18 + 1 frames of 0.1 s reach
    // the end, so these 18 must bring no event.
    Run(1.8);
    EXPECT_TRUE(Take().empty());
    EXPECT_GT(network->VideoSecondsLeft(), 0.0f);
    Run(0.1);
    EXPECT_EQ(Take(), (Events{"VideoEnded", "VideoRewarded DefaultRewardedVideo", "VideoClosed"}));
    EXPECT_FALSE(network->IsShowing());
    // The next video loads one frame after the close, without being asked for.
    Run(0.1);
    EXPECT_EQ(Take(), Events{"VideoAvailable"});
}

TEST_F(AdNetworkTest, HeadlessInterstitialLoadsShowsAndClosesByItself) {
    Start({.adsAvailable = true, .interstitialSeconds = 1.0f});
    network->ShowInterstitial();  // nothing loaded yet
    network->LoadInterstitial();
    Run(0.1);
    // The refused show is reported first: the load requested after it does not rescue the earlier
    // call.
    EXPECT_EQ(Take(), (Events{"InterstitialShowFailed 509", "InterstitialReady", "VideoAvailable"}));

    network->ShowInterstitial();
    // Readiness is used up by the call itself, before any event is delivered.
    EXPECT_FALSE(network->IsInterstitialReady());
    network->ShowRewardedVideo();  // one advert at a time
    Run(0.1);
    EXPECT_EQ(Take(), (Events{"InterstitialOpened", "InterstitialShowSucceeded", "VideoShowFailed 1036"}));
    // One frame has passed since the show, so nine more make up the full second.
    Run(0.9);
    EXPECT_EQ(Take(), Events{"InterstitialClosed"});
    EXPECT_FALSE(network->IsInterstitialReady());  // the game asks for the next load
}

TEST_F(AdNetworkTest, WithoutAdvertsOrWithoutAKeyNothingLoads) {
    struct Case {
        const char* label;
        bool adsAvailable;
        const char* key;
        Events afterLoad;
    };
    const Case cases[] = {
        {"no adverts", false, "0a1b2c3d", {"InterstitialLoadFailed 509"}},
        {"no key", true, "", {"InterstitialLoadFailed 508"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // One capture per case, so the log check below cannot see the previous case's lines.
        engine::LogCapture log;
        subs.clear();
        network.reset();
        events.clear();
        Start({.adsAvailable = c.adsAvailable, .videoSeconds = 1.0f}, c.key);
        network->LoadInterstitial();
        Run(0.1);
        EXPECT_EQ(Take(), c.afterLoad);
        network->ShowRewardedVideo();
        // Twice the video's length: a video that had started in spite of the refusal would show up
        // in the events.
        Run(2);
        EXPECT_EQ(Take(), Events{"VideoShowFailed 509"});
        EXPECT_FALSE(network->IsRewardedVideoAvailable());
        // Comparing the two bools checks both directions: the message must appear for an empty key
        // and must be absent for any other.
        EXPECT_EQ(log.Contains("AdNetwork - no app key given"), std::string(c.key).empty());
    }
}

TEST_F(AdNetworkTest, HandlersThatCallBackAreServedOnTheNextFrame) {
    Start({.adsAvailable = true});
    // A handler that loads again when an interstitial closes, as the ads front does.
    subs.push_back(network->onInterstitialAdClosedEvent.Subscribe([this] { network->LoadInterstitial(); }));
    network->LoadInterstitial();
    Run(0.1);
    network->ShowInterstitial();
    Take();
    // The interstitial keeps its default length here, so the loop looks again after each frame and
    // gives up after 100. Finding the event on frame 12, say, leaves `frames` at 12; never finding
    // it leaves 101 and fails the assertion.
    int frames = 0;
    while (std::find(events.begin(), events.end(), "InterstitialClosed") == events.end() && frames++ < 100) Run(0.1);
    ASSERT_LT(frames, 100);
    EXPECT_FALSE(network->IsInterstitialReady());  // asked for inside the closed handler
    Take();
    Run(0.1);
    EXPECT_EQ(Take(), Events{"InterstitialReady"});
}

TEST_F(AdNetworkTest, OnScreenTheVideoWaitsForThePlayer) {
    FakePresenter* screen = engine::GameObject::Create("Screen")->AddComponent<FakePresenter>();
    Start({.adsAvailable = true, .videoSeconds = 1.0f});
    network->SetPresenter(screen);
    Run(0.1);
    Take();

    // Closed early: no reward.
    network->ShowRewardedVideo();
    // The presenter is called inside ShowRewardedVideo(): no frame has run since, yet the screen
    // already has its network and the full second to count down from.
    EXPECT_EQ(screen->network, network.get());
    EXPECT_FLOAT_EQ(screen->lastSecondsLeft, 1.0f);
    Run(0.5);
    EXPECT_NEAR(screen->lastSecondsLeft, 0.5f, 1e-4);
    // Both presses fall between two frames, so their events wait for the next one.
    screen->network->ClickAdvert();
    screen->network->CloseAdvert();
    Run(0.1);
    // The list reaches back to the show and holds neither VideoEnded nor VideoRewarded. The next
    // video arrives in the same frame as the close, which was asked for before that frame began.
    EXPECT_EQ(Take(), (Events{"VideoOpened", "VideoStarted", "VideoUnavailable", "VideoClicked DefaultRewardedVideo",
                              "VideoClosed", "VideoAvailable"}));
    EXPECT_EQ(screen->network, nullptr);

    // Watched to the end: the reward comes, and the video stays until it is closed.
    network->ShowRewardedVideo();
    // Eleven frames for a video of ten. VideoClosed is still missing, because with a screen the
    // end of the time does not close the advert.
    Run(1.1);
    EXPECT_EQ(Take(), (Events{"VideoOpened", "VideoStarted", "VideoUnavailable", "VideoEnded",
                              "VideoRewarded DefaultRewardedVideo"}));
    // The time left stops at zero instead of running on to -0.1.
    EXPECT_FLOAT_EQ(screen->lastSecondsLeft, 0.0f);
    Run(5);
    EXPECT_TRUE(network->IsShowing());
    screen->network->CloseAdvert();
    Run(0.1);
    EXPECT_EQ(Take(), (Events{"VideoClosed", "VideoAvailable"}));

    // An interstitial stays until it is closed too.
    network->LoadInterstitial();
    Run(0.1);
    network->ShowInterstitial();
    Run(5);
    EXPECT_TRUE(network->IsShowing());
    screen->network->CloseAdvert();
    Run(0.1);
    // Three adverts, each with one show and one hide in strict turns; a second hide for the same
    // close would appear here.
    EXPECT_EQ(screen->calls, (Events{"show video", "hide", "show video", "hide", "show interstitial", "hide"}));
}

TEST_F(AdNetworkTest, PausedAdvertsStandStillAndTheirEventsWait) {
    Start({.adsAvailable = true, .videoSeconds = 1.0f});
    Run(0.1);
    network->ShowRewardedVideo();
    Run(0.5);
    Take();
    network->OnApplicationPause(true);
    // Thirty frames, far more than the half second left, so time counted during the pause would
    // end the video.
    Run(3);
    EXPECT_TRUE(Take().empty());
    EXPECT_NEAR(network->VideoSecondsLeft(), 0.5f, 1e-4);
    network->OnApplicationPause(false);
    // Five frames finish the video: the pause used up none of its playing time.
    Run(0.5);
    EXPECT_EQ(Take(), (Events{"VideoEnded", "VideoRewarded DefaultRewardedVideo", "VideoClosed"}));
}

}  // namespace
