// What a watched rewarded video grants: each purpose reaches its owner in the garage (or the
// race's registered owner), once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/garage/BoardTestSupport.h"
#include "game/progression/XpRewardData.h"
#include "game/race/GamePlayManager.h"
#include "game/services/AdsManager.h"
#include "game/state/DataManager.h"

using namespace board_test;

namespace {

const std::string kRewarded(AdsManager::rewardedNetworkName);

// Adds a way to watch one rewarded video to its end and a count of the reward entries it leaves in
// the analytics file.
class RewardDispatchTest : public BoardTest {
protected:
    // A request whose video (5 s) is watched to the end.
    void Watch(VideoAdType type, DoubleCashPlace place) {
        // The network gets two tenths of a second to offer a video. A failed ASSERT here returns
        // from Watch only, so the calling test goes on and fails at its own checks.
        Play(0.2);
        ASSERT_TRUE(fronts.ads->adNetwork()->IsRewardedVideoAvailable());
        fronts.ads->ShowRewardedVideoAd(type, place);
        // The 5 s of the video and 0.2 s to spare for the reward to arrive.
        Play(5.2);
    }
    // Counts entries from index `from` on that equal the full reward line; each comparison adds 0
    // or 1. Passing the earlier line count leaves out what was written before the request.
    size_t RewardLines(size_t from) const {
        size_t n = 0;
        for (const std::string& l : LinesFrom(from))
            n += l == AdLine("RewardReceived", "RewardedVideo", kRewarded, "reward");
        return n;
    }
};

}  // namespace

TEST_F(RewardDispatchTest, EachPurposeReachesItsOwnerOnceWithItsEvent) {
    // `line` is the log text expected exactly once. `before` prepares the built garage and may be
    // null; `check` is run twice, so it must only read state.
    struct Case {
        const char* label;
        VideoAdType type;
        DoubleCashPlace place;
        const char* line;
        std::function<void(const Garage&)> before;
        std::function<void(const Garage&)> check;
    };
    // DOUBLE_EARNINGS has four rows because the place alone decides who receives the grant, or
    // that nobody does.
    const std::vector<Case> cases = {
        {"gift car", VideoAdType::GIFT, DoubleCashPlace::NONE, "Rewarded Video Ad - Car Gift",
         [](const Garage& g) { g.manager->rewardedCarId = 7; },
         [](const Garage& g) {
             // The board starts empty, so the car goes into the first slot, and the second must
             // still report -1.
             EXPECT_EQ(ModelIn(g.slots[0]), 7);
             EXPECT_EQ(ModelIn(g.slots[1]), -1);
         }},
        {"double income", VideoAdType::DOUBLE_EARNINGS, DoubleCashPlace::MAIN_MENU,
         "AdsManager , 2x coins for 2 min Time", nullptr,
         [](const Garage& g) {
             EXPECT_TRUE(g.cash->canGenerateDoubleCoins);
             EXPECT_EQ(g.cash->multiplyFactor, 2);
         }},
        {"level coins", VideoAdType::DOUBLE_EARNINGS, DoubleCashPlace::XP_LEVEL,
         "Rewarded Video Ad - Double the Cash for Specific Time - doubleCashAdFrom : XP_LEVEL",
         [](const Garage&) { DataManager::playerData.playerLevel = 3; },
         [](const Garage&) {
             // The 100 set before the video plus twice the coins for level 3, looked up with the
             // stored level as it is.
             EXPECT_EQ(DataManager::playerData.money, 100 + 2 * XpRewardData::GetRewardedCoins(3));
         }},
        {"race purse", VideoAdType::DOUBLE_EARNINGS, DoubleCashPlace::GAME_OVER,
         "Rewarded Video Ad - Double the Cash for Specific Time - doubleCashAdFrom : GAME_OVER",
         [](const Garage&) {
             auto* race = engine::GameObject::Create("GamePlayManager")->AddComponent<GamePlayManager>();
             engine::Engine::Current().Frame(0.02f);  // the race has started: its purse counts from 0
             // Five times this purse is granted: 100 + 5 * 40 = 300.
             race->AddGeneratedInGameCash(40);
         },
         [](const Garage&) { EXPECT_EQ(DataManager::playerData.money, 100 + 5 * 40); }},
        {"no place", VideoAdType::DOUBLE_EARNINGS, DoubleCashPlace::NONE,
         "Rewarded Video Ad - Double the Cash for Specific Time - doubleCashAdFrom : NONE", nullptr,
         [](const Garage& g) {
             // Without a place the log line and the reward entry still appear, yet the money stays
             // at 100.
             EXPECT_EQ(DataManager::playerData.money, 100);
             EXPECT_FALSE(g.cash->canGenerateDoubleCoins);
         }},
        {"money booster", VideoAdType::MONEY_BOOSTER, DoubleCashPlace::NONE, "Rewarded Video Ad - 3x Coins ", nullptr,
         [](const Garage&) { EXPECT_EQ(DataManager::playerData.money, 100); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FreshLaunch();
        // Set after the launch of each case, as the base of every money sum in the table.
        DataManager::playerData.money = 100;
        SetBoard({});
        Garage g = BuildGarage();
        if (c.before) c.before(g);
        // Capture and line count start only after the preparation, so nothing logged or written
        // while building the garage is counted.
        engine::LogCapture log;
        const size_t before = Lines().size();
        Watch(c.type, c.place);
        EXPECT_EQ(log.Count(c.line), 1u);
        EXPECT_EQ(RewardLines(before), 1u);
        c.check(g);
        EXPECT_FALSE(fronts.ads->IsRewardPending());

        // A stray second reward event for the same request grants nothing and says so once.
        const int64_t money = DataManager::playerData.money;
        const size_t strayFrom = Lines().size();
        // The handler is called directly with no request pending. The log counts run from the
        // start of the capture, so 1 means no second grant; the reward entries are counted from
        // strayFrom, so they must be 0.
        fronts.ads->RewardedVideoAdRewardedEvent({"DefaultRewardedVideo", "Virtual Item", 1});
        EXPECT_EQ(log.Count(c.line), 1u);
        EXPECT_EQ(log.Count("AdsManager - RewardUser, no rewarded video pending: nothing granted"), 1u);
        EXPECT_EQ(RewardLines(strayFrom), 0u);
        EXPECT_EQ(DataManager::playerData.money, money);
        c.check(g);
    }
}

TEST_F(RewardDispatchTest, AFullGarageKeepsTheVideoCarAsAPendingGift) {
    // Four cars leave no free slot, so the video's car cannot be placed and is counted as a
    // waiting gift instead.
    SetBoard({0, 1, 2, 3});
    Garage g = BuildGarage();
    g.manager->rewardedCarId = 5;
    Watch(VideoAdType::GIFT, DoubleCashPlace::NONE);
    EXPECT_TRUE(g.manager->isGiftAvailable);
    EXPECT_EQ(g.manager->totalGiftsCount, 1);
}

TEST_F(RewardDispatchTest, ARaceRewardWithoutARaceOwnerIsLoggedNotGranted) {
    SetBoard({});
    Garage g = BuildGarage();
    engine::LogCapture log;
    // No GamePlayManager is created here. The video still plays to its end, so the missing owner
    // is met when the reward is handed out, not when the video is requested.
    Watch(VideoAdType::DOUBLE_EARNINGS, DoubleCashPlace::GAME_OVER);
    EXPECT_EQ(log.Count("AdsManager - RewardUser, no race manager in this scene: nothing granted"), 1u);
}
