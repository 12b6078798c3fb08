/*
 * Checks what the cash generator does over time and after merges: the double cash countdown, the
 * free car and parachute offers, the rating prompt and the payout of a cash round. Time is driven
 * by fixed frame steps, while merges are reported straight to OnSuccessFullCarMerge without moving
 * cars. Offers and prompts are mostly recognised by their log lines, so the capture has to exist
 * before the step that may write them. Progress such as the unlocked model or the launch number is
 * read from DataManager::playerData, which the tests set beforehand.
 */
#include <gtest/gtest.h>

#include <string>

#include "BoardTestSupport.h"
#include "engine/Log.h"
#include "engine/ui/ShownValue.h"
#include "game/progression/FreeCarGift_C.h"
#include "game/progression/Parachute_C.h"
#include "game/services/AdsManager.h"

using namespace board_test;

namespace {

// AdsManager::adCounter is static and outlives a garage, so TearDown puts it back to 0; otherwise
// the value set by the rating test would carry over into the next test.
class CashGeneratorTest : public BoardTest {
protected:
    void TearDown() override {
        AdsManager::adCounter = 0;
        BoardTest::TearDown();
    }
    // Analytics events of that name in this run.
    size_t CountLines(const std::string& event) const {
        // A line counts only if it equals the whole event line, so an event of the same name with
        // further fields is left out.
        size_t n = 0;
        for (const std::string& l : Lines()) n += l == EventLine(event);
        return n;
    }
    // `n` completed merges as the generator hears them.
    static void Merges(MainMenuCashGenerator* cash, int n) {
        // No cars are joined on the board here; the counters move, but no model is unlocked and no
        // experience is gained.
        for (int i = 0; i < n; ++i) cash->OnSuccessFullCarMerge();
    }
};

}  // namespace

TEST_F(CashGeneratorTest, ADoubleCashPeriodCountsDownTwoMinutesAndARewardRestartsIt) {
    SetBoard({});
    Garage g = BuildGarage();
    MainMenuCashGenerator* cash = g.cash;
    engine::LogCapture log;
    cash->SetCoinsMultiplyReward(true, 2);
    EXPECT_TRUE(log.Contains("MainMenuCashGenerator - Double the Cash for 2 min is Set"));
    EXPECT_TRUE(cash->timeText->gameObject()->activeSelf());
    EXPECT_EQ(cash->multiplyFactor, 2);
    Frame();
    // The text drops the fraction of a second, so the first frame already turns 120 s into 01:59.
    EXPECT_EQ(cash->timeText->text(), "01:59");

    // 90 s later a second reward: back to the full length, the factor stays 2.
    for (int i = 0; i < 360; ++i) engine_->Frame(0.25f);
    // 360 frames of 0.25 s are 90 s. Together with the single frame before them, slightly less
    // than 30 s remain, hence 00:29.
    EXPECT_EQ(cash->timeText->text(), "00:29");
    cash->SetCoinsMultiplyReward(true, 2);
    // startTime holds the seconds that are left. A new reward sets it to 120 again and does not
    // add to the rest, which would give nearly 150.
    EXPECT_EQ(cash->startTime, 120.0f);
    EXPECT_EQ(cash->multiplyFactor, 2);

    // 479 steps take off 119.75 s and leave 0.25 s: the text reads 00:00, but the period still
    // runs. The next step reaches exactly 0 and ends it. Steps of 0.25 are exact in binary, so no
    // rounding error shifts the last frame.
    for (int i = 0; i < 479; ++i) engine_->Frame(0.25f);
    EXPECT_TRUE(cash->canGenerateDoubleCoins);
    EXPECT_EQ(cash->timeText->text(), "00:00");
    engine_->Frame(0.25f);
    EXPECT_FALSE(cash->canGenerateDoubleCoins);
    EXPECT_EQ(cash->multiplyFactor, 1);
    EXPECT_EQ(cash->startTime, 0.0f);
    EXPECT_FALSE(cash->timeText->gameObject()->activeSelf());
    EXPECT_TRUE(log.Contains("MainMenuCashGenerator, time has Finished"));
}

TEST_F(CashGeneratorTest, TheCountdownIsFormattedOnlyWhenTheShownSecondChanges) {
    SetBoard({});
    Garage g = BuildGarage();
    g.cash->SetCoinsMultiplyReward(true, 2);
    // Five seconds of 50 frames each: the text changes five or six times, it is formatted as often.
    const uint64_t before = engine::ShownValues::formats();
    std::string last;
    int changes = 0;
    for (int i = 0; i < 250; ++i) {
        engine_->Frame(0.02f);
        if (g.cash->timeText->text() != last) ++changes;
        last = g.cash->timeText->text();
    }
    EXPECT_EQ(last, "01:55");
    EXPECT_GE(changes, 5);
    // Equality works both ways: more formats than changes would mean wasted work in frames where
    // the second stayed the same.
    EXPECT_EQ(engine::ShownValues::formats() - before, static_cast<uint64_t>(changes));
}

TEST_F(CashGeneratorTest, TheTimeTextHasTwoDigitsForMinutesAndSeconds) {
    SetBoard({});
    Garage g = BuildGarage();
    struct Case {
        float seconds;
        const char* text;
    };
    // The values sit on both sides of a change: 60.0 gives 01:00, while 59.99 must still give
    // 00:59 and not be rounded up to a full minute.
    for (const Case c : {Case{119.98f, "01:59"}, Case{60.0f, "01:00"}, Case{59.99f, "00:59"}, Case{5.5f, "00:05"},
                         Case{0.0f, "00:00"}}) {
        g.cash->DisplayTime(c.seconds);
        EXPECT_EQ(g.cash->timeText->text(), c.text) << c.seconds;
    }
}

TEST_F(CashGeneratorTest, TheFreeCarPopupComesAfterCountedMergesWhenNoOtherPopupIsDue) {
    DataManager::playerData.playerUnlockedCarIndex = 6;
    SetBoard({});
    Garage g = BuildGarage();
    auto* popup = g.canvas->gameObject()->AddComponent<FreeCarGift_C>();
    g.cash->freeCarGift_C = popup;
    engine::LogCapture log;
    const std::string shown = "MainMenuCashGenerator, Showing Free CarPopup";

    // The first offer is due at 15 merges, so 14 must stay silent.
    Merges(g.cash, 14);
    EXPECT_EQ(log.Count(shown), 0u);
    // The 15th merge brings a level-up: the gift waits for the next merge without one.
    g.manager->canShowXpLevelPopup = true;
    Merges(g.cash, 1);
    EXPECT_EQ(log.Count(shown), 0u);
    // The counter reaches 15 and is kept, not reset, while the level-up has priority. That is why
    // a single further merge is enough below.
    EXPECT_EQ(g.cash->freeCarGiftPopupCounterToShow, 15);
    g.manager->canShowXpLevelPopup = false;
    Merges(g.cash, 1);
    EXPECT_EQ(log.Count(shown), 1u);
    EXPECT_EQ(popup->carIndex, 2);  // the popup offers the gift car
    EXPECT_EQ(CountLines("FreeCarPanel_Open"), 1u);
    // Each time the offer is shown, the number of merges needed grows by 10, here from 15 to 25
    // and later to 35, and the counter starts again from 0.
    EXPECT_EQ(g.cash->freeCarGiftPopupCount, 25);
    EXPECT_EQ(g.cash->freeCarGiftPopupCounterToShow, 0);

    // Then after 25 more.
    Merges(g.cash, 24);
    EXPECT_EQ(log.Count(shown), 1u);
    Merges(g.cash, 1);
    EXPECT_EQ(log.Count(shown), 2u);
    EXPECT_EQ(g.cash->freeCarGiftPopupCount, 35);
}

TEST_F(CashGeneratorTest, MergesBeforeModelSixCountTowardsTheFreeCarPopup) {
    DataManager::playerData.playerUnlockedCarIndex = 5;
    SetBoard({});
    Garage g = BuildGarage();
    engine::LogCapture log;
    // 20 merges are past the 15 needed, but model 5 is still too low. They are counted all the
    // same, so the first merge at model 6 opens the offer instead of starting a new count.
    Merges(g.cash, 20);
    EXPECT_FALSE(log.Contains("Showing Free CarPopup"));
    DataManager::playerData.playerUnlockedCarIndex = 6;
    Merges(g.cash, 1);
    EXPECT_TRUE(log.Contains("Showing Free CarPopup"));
}

TEST_F(CashGeneratorTest, TheParachuteComesEveryTwentyMergesInEvenLaunchesOnly) {
    struct Case {
        int session;
        size_t shownAfter40;
    };
    // Launch 3 is odd and shows nothing in 40 merges; launch 4 is even and shows the parachute at
    // merges 20 and 40.
    for (const Case c : {Case{3, 0}, Case{4, 2}}) {
        SCOPED_TRACE("launch " + std::to_string(c.session));
        FreshLaunch();
        DataManager::playerData.playerUnlockedCarIndex = 6;
        DataManager::playerData.playerSessionNumber = c.session;
        SetBoard({});
        Garage g = BuildGarage();
        engine::RectTransform* parachute = engine::RectTransform::Create("Parachute", g.canvas->transform());
        // It starts hidden, so that being active at the end can only come from the offer.
        parachute->gameObject()->SetActive(false);
        g.cash->parachute_C = parachute->gameObject()->AddComponent<Parachute_C>();
        engine::LogCapture log;
        Merges(g.cash, 19);
        EXPECT_EQ(log.Count("MainMenuCashGenerator, Showing Free Gift Popup"), 0u);
        Merges(g.cash, 21);
        EXPECT_EQ(log.Count("MainMenuCashGenerator, Showing Free Gift Popup"), c.shownAfter40);
        EXPECT_EQ(CountLines("FreeParachutePanel_Open"), c.shownAfter40);
        EXPECT_EQ(parachute->gameObject()->activeSelf(), c.shownAfter40 > 0);
        // Unlike the free car offer, the interval stays at 20 after being shown.
        EXPECT_EQ(g.cash->freeGiftPopupCount, 20);
    }
}

TEST_F(CashGeneratorTest, TheRatingPromptAtGarageStartNeedsAllFourConditions) {
    struct Case {
        const char* what;
        int session;
        int adCounter;
        int level;
        bool rated;
        bool shown;
    };
    // Each failing case differs from the first in one value only, so a wrong result points to the
    // condition that was not applied. Level 4 is enough and level 3 is not.
    const Case cases[] = {
        {"all met", 6, 2, 4, false, true},
        {"launch not a multiple of 3", 7, 2, 4, false, false},
        {"ad counter not 2", 6, 3, 4, false, false},
        {"level too low", 6, 2, 3, false, false},
        {"already rated", 6, 2, 4, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshLaunch();
        DataManager::playerData.playerSessionNumber = c.session;
        DataManager::playerData.playerLevel = c.level;
        DataManager::playerData.isAppRated = c.rated;
        SetBoard({});
        engine::LogCapture log;
        BuildGarage();
        AdsManager::adCounter = c.adCounter;  // after the ads front's start, which counts from 0
        // The check runs about 2 s after the garage starts: nothing is logged by 1.9 s, and the
        // line is there by 2.1 s.
        Play(1.9);
        EXPECT_FALSE(log.Contains("MainMenuCashGenerator - playerSessionNumber"));
        Play(0.2);
        EXPECT_EQ(log.Contains("MainMenuCashGenerator, Rating Popup Showing"), c.shown);
        // This line is written whether or not the prompt is shown. In the failing cases it proves
        // that the check really ran, and with the intended values.
        EXPECT_TRUE(log.Contains("MainMenuCashGenerator - playerSessionNumber : " + std::to_string(c.session) +
                                 " AdCounter : " + std::to_string(c.adCounter)));
    }
}

TEST_F(CashGeneratorTest, ACashRoundPaysEveryFullSlot) {
    SetBoard({0, 3, -1, 5});
    Garage g = BuildGarage();
    const int64_t before = DataManager::playerData.money;
    // The round is called directly and no time passes, so no timed payout can mix into the sum.
    // The empty slot 2 adds nothing.
    g.cash->GenerateCashInSlots();
    EXPECT_EQ(DataManager::playerData.money - before, TestCashReward(0) + TestCashReward(3) + TestCashReward(5));
    EXPECT_EQ(Stored().playerData.money, DataManager::playerData.money);
}
