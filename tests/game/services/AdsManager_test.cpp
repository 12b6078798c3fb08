/*
 * Tests the advert front against a simulated ad network, from the request to show an advert
 * through to the reward, the log and the recorded analytics lines. A typical test boots the
 * fronts, notes how many lines exist, makes a request, runs frames and compares the lines added
 * since. The purpose of a rewarded video is held in the front and read when the reward arrives, so
 * the order of requests matters. Log captures are made before the fronts start wherever messages
 * from the start are counted.
 */
#include "game/services/AdsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServiceTestSupport.h"
#include "engine/Log.h"
#include "game/state/DataManager.h"

using namespace services_test;

namespace {

// Recorded lines name one of two networks. A reward from a watched video is recorded under both,
// first kRewarded and then kMediation.
const std::string kMediation(AdsManager::mediationNetworkName);
const std::string kRewarded(AdsManager::rewardedNetworkName);

class AdsManagerTest : public ServiceTest {
protected:
    // The fronts, started, with both ad units loaded as far as the settings allow.
    Fronts Boot(sdk::AdNetwork::Settings settings) {
        Fronts f = CreateFronts(settings);
        // Ten frames: enough for the front to start its units and for the first loads to finish.
        Run(0.2);
        return f;
    }
};

TEST_F(AdsManagerTest, RewardedVideoWatchedToTheEndReachesTheRewardHook) {
    engine::LogCapture log;
    Fronts f = Boot({.adsAvailable = true, .videoSeconds = 3.0f});
    EXPECT_EQ(AdsManager::instance, f.ads);
    ASSERT_TRUE(f.ads->adNetwork()->IsRewardedVideoAvailable());
    const size_t before = Lines().size();

    f.ads->ShowRewardedVideoAd(VideoAdType::GIFT, DoubleCashPlace::NONE, AdsManager::giftPackPlacement);
    EXPECT_EQ(f.ads->rewardedVideoAdType, VideoAdType::GIFT);
    EXPECT_EQ(f.ads->doubleCashAdFrom, DoubleCashPlace::NONE);
    // The video lasts 3 seconds. At 2.9 no reward may have come; the further 0.2 passes the end.
    Run(2.9);
    EXPECT_FALSE(log.Contains("Rewarded Video Ad"));  // still watching
    Run(0.2);
    // No garage here: the gift finds no slot manager and is only logged.
    EXPECT_EQ(log.Count("Rewarded Video Ad - Car Gift"), 1u);
    EXPECT_EQ(log.Count("AdsManager - RewardUser, no slot manager in this scene: nothing granted"), 1u);

    // The whole list is compared, so an extra, missing or reordered line fails the test.
    EXPECT_EQ(LinesFrom(before), (std::vector<std::string>{
                                     EventLine("Ad_RewardedVideoShown"),
                                     AdLine("Show", "RewardedVideo", kMediation, "GIFT"),
                                     AdLine("RewardReceived", "RewardedVideo", kRewarded, "reward"),
                                     AdLine("RewardReceived", "RewardedVideo", kMediation, "GIFT"),
                                 }));
    // The video closed and the next one loads.
    EXPECT_FALSE(f.ads->adNetwork()->IsShowing());
    Run(0.1);
    EXPECT_TRUE(f.ads->adNetwork()->IsRewardedVideoAvailable());
}

TEST_F(AdsManagerTest, RewardedVideoNotAvailableIsRecordedAndRewardsNothing) {
    engine::LogCapture log;
    Fronts f = Boot({.adsAvailable = false, .videoSeconds = 1.0f});
    const size_t before = Lines().size();

    f.ads->ShowRewardedVideoAd(VideoAdType::SPIN_WHEEL, DoubleCashPlace::NONE, AdsManager::spinWheelPlacement);
    // Far longer than the 1 second a video would last, so a late reward would be noticed.
    Run(5);
    EXPECT_EQ(LinesFrom(before), (std::vector<std::string>{
                                     EventLine("Ad_RewardedVideoFailed"),
                                     AdLine("FailedShow", "RewardedVideo", kMediation, "SPIN_WHEEL"),
                                 }));
    EXPECT_FALSE(log.Contains("Rewarded Video Ad"));
    // The purpose is kept until the next request.
    EXPECT_EQ(f.ads->rewardedVideoAdType, VideoAdType::SPIN_WHEEL);
}

TEST_F(AdsManagerTest, ARewardBelongsToTheMostRecentRequest) {
    engine::LogCapture log;
    Fronts f = Boot({.adsAvailable = true, .videoSeconds = 1.0f});
    const size_t before = Lines().size();
    f.ads->ShowRewardedVideoAd(VideoAdType::DOUBLE_EARNINGS, DoubleCashPlace::GAME_OVER, AdsManager::doubleCashPlacement);
    // Asked again while the first video plays: none is available, but the purpose is replaced.
    f.ads->ShowRewardedVideoAd(VideoAdType::SPIN_WHEEL, DoubleCashPlace::NONE, AdsManager::spinWheelPlacement);
    // Only the first video plays to its end, yet its reward is granted and recorded as SPIN_WHEEL,
    // because the refused second request has already replaced the purpose.
    Run(1.2);
    EXPECT_EQ(log.Count("Rewarded Video Ad - Spin Wheel "), 1u);
    EXPECT_FALSE(log.Contains("Rewarded Video Ad - Double the Cash"));
    EXPECT_EQ(LinesFrom(before), (std::vector<std::string>{
                                     EventLine("Ad_RewardedVideoShown"),
                                     AdLine("Show", "RewardedVideo", kMediation, "DOUBLE_EARNINGS"),
                                     EventLine("Ad_RewardedVideoFailed"),
                                     AdLine("FailedShow", "RewardedVideo", kMediation, "SPIN_WHEEL"),
                                     AdLine("RewardReceived", "RewardedVideo", kRewarded, "reward"),
                                     AdLine("RewardReceived", "RewardedVideo", kMediation, "SPIN_WHEEL"),
                                 }));
}

TEST_F(AdsManagerTest, ARewardWithoutAShownVideoGrantsNothing) {
    engine::LogCapture log;
    Fronts f = Boot({});
    const size_t before = Lines().size();
    // Calls the handler directly, with no request before it. The reward is still recorded, under
    // the initial purpose MONEY_BOOSTER, but nothing is granted. The kRewarded line is absent
    // because this handler does not write it.
    f.ads->RewardedVideoAdRewardedEvent({"DefaultRewardedVideo", "Virtual Item", 1});
    EXPECT_EQ(log.Count("AdsManager - RewardUser, no rewarded video pending: nothing granted"), 1u);
    EXPECT_FALSE(log.Contains("Rewarded Video Ad"));
    EXPECT_EQ(LinesFrom(before), (std::vector<std::string>{
                                     AdLine("RewardReceived", "RewardedVideo", kMediation, "MONEY_BOOSTER"),
                                 }));
}

TEST_F(AdsManagerTest, InterstitialFollowsTheAdsFlagAndTheLoadedUnit) {
    struct Case {
        const char* label;
        bool canShowAds;
        bool adsAvailable;
        std::vector<std::string> lines;
        bool shown;
    };
    // A true canShowAds is the switched-off case: nothing is shown and nothing is recorded. With
    // the flag false, the result depends on whether a unit has loaded.
    const std::vector<Case> cases = {
        {"ads switched off", true, true, {}, false},
        {"ready", false, true,
         {EventLine("Ad_InterstetialAdShown"), AdLine("Show", "Interstitial", kMediation, "Interstetial")}, true},
        {"none loaded", false, false,
         {EventLine("Ad_InterstetialAdFailed"), AdLine("FailedShow", "Interstitial", kMediation, "Interstetial")},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Rebuilds the engine and the player record for each case, so that no loaded unit or flag
        // carries over. The calls stay balanced with the framework's own: its SetUp pairs with the
        // first TearDown here, and its TearDown with the last SetUp.
        TearDown();
        SetUp();
        engine::LogCapture log;
        Fronts f = Boot({.adsAvailable = c.adsAvailable});
        // Set after Boot, because SetUp resets the player record; the first load has already
        // happened whatever the flag says.
        DataManager::playerData.canShowAds = c.canShowAds;
        const size_t before = Lines().size();
        const size_t loads = log.Count("Adsmanager, Loading Interstetial");
        EXPECT_EQ(loads, 1u);  // the first load at start

        f.ads->ShowInterstetialAd();
        EXPECT_EQ(f.ads->adNetwork()->IsShowing(), c.shown);
        EXPECT_EQ(LinesFrom(before), c.lines);
        Run(3);  // a headless interstitial closes by itself
        if (c.shown) {
            EXPECT_TRUE(log.Contains("AdsManager, InterstitialAdShowSucceededEvent"));
            // Closed: the next one is loaded.
            EXPECT_EQ(log.Count("Adsmanager, Loading Interstetial"), 2u);
            EXPECT_TRUE(f.ads->adNetwork()->IsInterstitialReady());
        } else if (!c.canShowAds) {
            // Not ready: a new load, which fails again without adverts.
            EXPECT_EQ(log.Count("Adsmanager, Loading Interstetial"), 2u);
            // One failure comes from the load at start, the other from the load that the refused
            // show triggers.
            EXPECT_EQ(log.Count("AdsManager, InterstitialAdLoadFailedEvent"), 2u);
        } else {
            // Switched off, the request does not even start another load, so the one from the
            // start remains the only one.
            EXPECT_EQ(log.Count("Adsmanager, Loading Interstetial"), 1u);
        }
    }
}

TEST_F(AdsManagerTest, RewardedVideosIgnoreTheAdsFlag) {
    engine::LogCapture log;
    Fronts f = Boot({.adsAvailable = true, .videoSeconds = 0.5f});
    // The value that stops interstitials in the test above; the rewarded video must still play and
    // pay out.
    DataManager::playerData.canShowAds = true;
    f.ads->ShowRewardedVideoAd(VideoAdType::DOUBLE_EARNINGS, DoubleCashPlace::XP_LEVEL, AdsManager::doubleCashPlacement);
    Run(1);
    EXPECT_TRUE(log.Contains("Rewarded Video Ad - Double the Cash for Specific Time - doubleCashAdFrom : XP_LEVEL"));
}

TEST_F(AdsManagerTest, StartingTheUnitsResetsTheCounterAndInitialisesBothUnits) {
    // The counter is static and outlives any single front, so a leftover 7 stands for an earlier
    // session in the same process.
    AdsManager::adCounter = 7;
    // Uses CreateFronts rather than Boot, whose frames would already have reset the counter before
    // the next check.
    Fronts f = CreateFronts({});
    EXPECT_EQ(AdsManager::adCounter, 7);  // until the first frame
    Run(0.1);
    EXPECT_EQ(AdsManager::adCounter, 0);
    EXPECT_FALSE(f.ads->adNetwork()->clientSideCallbacks());
    // The units are initialised in the first 0.1 seconds; this second stretch gives their loads
    // time to finish.
    Run(0.1);
    EXPECT_TRUE(f.ads->adNetwork()->IsInterstitialReady());
    EXPECT_TRUE(f.ads->adNetwork()->IsRewardedVideoAvailable());
}

TEST_F(AdsManagerTest, ClicksAreReportedWithTheirPlacement) {
    Fronts f = Boot({});
    f.ads->ShowRewardedVideoAd(VideoAdType::GIFT, DoubleCashPlace::NONE);
    // Taken after the video is shown, so its own Show lines stay out of the comparison.
    const size_t before = Lines().size();
    f.ads->adNetwork()->ClickAdvert();
    Run(0.1);
    // The expected list has no RewardReceived line, which confirms that closing early earns
    // nothing.
    f.ads->adNetwork()->CloseAdvert();  // early: no reward
    Run(0.2);
    // The video has to be closed first. The interstitial then reports its click under its own
    // placement, not under the earlier GIFT.
    f.ads->ShowInterstetialAd();
    f.ads->adNetwork()->ClickAdvert();
    Run(0.1);
    EXPECT_EQ(LinesFrom(before), (std::vector<std::string>{
                                     AdLine("Clicked", "RewardedVideo", kMediation, "GIFT"),
                                     EventLine("Ad_InterstetialAdShown"),
                                     AdLine("Show", "Interstitial", kMediation, "Interstetial"),
                                     AdLine("Clicked", "Interstitial", kMediation, "Interstetial"),
                                 }));
}

TEST_F(AdsManagerTest, HandlersListenOnlyWhileTheFrontIsActive) {
    engine::LogCapture log;
    Fronts f = Boot({.adsAvailable = true, .videoSeconds = 0.5f});
    f.ads->ShowRewardedVideoAd(VideoAdType::GIFT, DoubleCashPlace::NONE);
    // Switched off while the video plays, so the reward arrives with no handler listening and is
    // lost.
    f.ads->gameObject()->SetActive(false);
    Run(1);
    EXPECT_FALSE(log.Contains("AdsManager - RewardUser"));
    f.ads->gameObject()->SetActive(true);
    f.ads->ShowRewardedVideoAd(VideoAdType::GIFT, DoubleCashPlace::NONE);
    Run(1);
    // Exactly one: the lost reward is not delivered late, and switching the front on again does
    // not leave its handlers registered twice.
    EXPECT_EQ(log.Count("AdsManager - RewardUser"), 1u);
}

}  // namespace
