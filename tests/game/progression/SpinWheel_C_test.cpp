/*
 * Checks the daily wheel by driving its fields and methods directly and reading back stamps,
 * angles, balances and button states. Time comes from the held LocalClock: a free turn writes its
 * start time to the preference store, and the wheel derives the next due time and the countdown
 * from that stamp. A turn itself runs on played frames for about four seconds, then pays into
 * DataManager::playerData. Tests build the garage first, then the wheel on its canvas, and open
 * the panel last, because opening it is what reads the stamp.
 */
#include "game/progression/SpinWheel_C.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RewardsTestSupport.h"
#include "engine/Log.h"
#include "engine/ui/ShownValue.h"
#include "game/state/DataManager.h"

using namespace rewards_test;

namespace {

constexpr int64_t kHour = LocalClock::kTicksPerHour;
constexpr int64_t kMinute = LocalClock::kTicksPerMinute;

// Adds the daily wheel to the reward fixture. The clock stands still at noon unless a test moves
// it, so playing a turn's frames never shortens the wait for the next free turn.
class DailyWheelTest : public RewardsTest {
protected:
    struct Daily {
        engine::UIView* view = nullptr;
        SpinWheel_C* wheel = nullptr;
    };
    // Builds the wheel in a hidden panel that a test must still open. The component is added
    // before its references are set, so the whole wiring stays between BeginBatch and EndBatch.
    Daily MakeDaily(const Garage& g) {
        Daily d;
        engine::Engine::Current().BeginBatch();
        d.view = MakeView("DailyWheelPanel", g.canvas->transform());
        engine::Transform* t = d.view->transform();
        SpinWheel_C* w = d.view->gameObject()->AddComponent<SpinWheel_C>();
        w->panelView = d.view;
        w->spinWheelObject = engine::RectTransform::Create("Wheel", t)->transform();
        w->reward1Text = Label("Coins1", t);
        w->reward2Text = Label("Coins2", t);
        w->reward3Text = Label("Coins3", t);
        w->timerText = Label("Countdown", t);
        w->freeButton = MakeButton("FreeSpinButton", t)->gameObject();
        w->gemsButton = MakeButton("GemsSpinButton", t)->gameObject();
        w->videoAdsButton = MakeButton("VideoSpinButton", t)->gameObject();
        d.wheel = w;
        engine::Engine::Current().EndBatch();
        return d;
    }
    // The fallback text tells a missing stamp apart from one stored as empty text or zero.
    static std::string Stamp() {
        return engine::Preferences::Shared().GetString(SpinWheel_C::LAST_FREE_TURN_TIME_NAME, "absent");
    }
    // Lets a turn that starts at `from` and ends at `to` run out, and returns the pay-out.
    void Turn(const Daily& d, float from, float to) {
        // Setting the fields by hand bypasses the free and the paid entry points, so no stamp is
        // written, no gems are charged and the landing sector is fixed. The 4.1 seconds just
        // outlast the four-second turn, so the prize is already paid on return.
        d.wheel->startAngle = from;
        d.wheel->finalAngle = to;
        d.wheel->currentLerpRotationTime = 0;
        d.wheel->isStarted = true;
        Play(4.1);
    }
};

}  // namespace

TEST_F(DailyWheelTest, TheFirstVisitFindsTheFreeTurnReadyAndAFreeTurnWaitsADay) {
    DataManager::playerData.spinWheelCash = 2000;
    SetBoard({});
    Garage g = BuildGarage();
    Daily d = MakeDaily(g);
    Open(d.view);
    // With no stamp stored, the wheel writes one seven days back. Its due time is a day after
    // that, six days before now, so the first visit counts as ready.
    EXPECT_EQ(Stamp(), std::to_string(kNoon - 7 * LocalClock::kTicksPerDay));
    EXPECT_EQ(d.wheel->nextFreeTurnTime, kNoon - 6 * LocalClock::kTicksPerDay);
    EXPECT_TRUE(d.wheel->_isFreeTurnAvailable);
    EXPECT_TRUE(d.wheel->freeButton->activeSelf());
    EXPECT_FALSE(d.wheel->gemsButton->activeSelf());
    EXPECT_FALSE(d.wheel->videoAdsButton->activeSelf());
    // The labels show one and three times the pot: 2000 gives 2k and 6k.
    EXPECT_EQ(d.wheel->reward1Text->text(), "2k");
    EXPECT_EQ(d.wheel->reward3Text->text(), "6k");

    // The stamp is taken when the turn starts, not when it ends, so the 24 hours run from the
    // press.
    d.wheel->TurnSpinWheel();
    EXPECT_TRUE(d.wheel->isStarted);
    EXPECT_EQ(Stamp(), std::to_string(kNoon));
    EXPECT_EQ(d.wheel->nextFreeTurnTime, kNoon + 24 * kHour);
    // The buttons follow on the next frame, not inside the call.
    Frame();
    EXPECT_FALSE(d.wheel->freeButton->activeSelf());
    EXPECT_TRUE(d.wheel->gemsButton->activeSelf());
    EXPECT_FALSE(d.wheel->videoAdsButton->activeSelf());  // this wheel offers no video turn
    Play(4.1);
    EXPECT_FALSE(d.wheel->isStarted);

    // 23 h 59 min later: 0 h 1 min left, still waiting, counted down on the panel.
    LocalClock::Set(kNoon + 23 * kHour + 59 * kMinute);
    Frame();
    EXPECT_EQ(d.wheel->_timerRemainingHours, 0);
    EXPECT_EQ(d.wheel->_timerRemainingMinutes, 1);
    EXPECT_EQ(d.wheel->_timerRemainingSeconds, 0);
    EXPECT_FALSE(d.wheel->_isFreeTurnAvailable);
    EXPECT_EQ(d.wheel->timerText->text(), "00:01:00");
    // The same method that started the free turn does nothing while the wait lasts.
    d.wheel->TurnSpinWheel();
    EXPECT_FALSE(d.wheel->isStarted);

    // The stamp is kept across a restart; a day after the turn the free button is back.
    RelaunchWithPreferences();
    g = BuildGarage();
    d = MakeDaily(g);
    // The clock is set to exactly the due time, so this also fixes the boundary: a remaining wait
    // of zero counts as ready.
    LocalClock::Set(kNoon + 24 * kHour);
    Open(d.view);
    EXPECT_TRUE(d.wheel->freeButton->activeSelf());
}

TEST_F(DailyWheelTest, TheCountdownIsFormattedOnlyWhenTheShownSecondChanges) {
    SetBoard({});
    Garage g = BuildGarage();
    Daily d = MakeDaily(g);
    Open(d.view);
    // The turn at noon starts the countdown. Two hours later 24 - 2 = 22 hours are left.
    d.wheel->TurnSpinWheel();
    Play(4.1);
    LocalClock::Set(kNoon + 2 * kHour);
    Frame();
    EXPECT_EQ(d.wheel->timerText->text(), "22:00:00");
    // The panel counts down every frame; while the clock stays within a second nothing is formatted.
    const uint64_t before = engine::ShownValues::formats();
    // The counter is shared by the shown values of the whole scene, so only its growth is
    // compared. Thirty frames without any growth mean no other label was formatted either.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(engine::ShownValues::formats() - before, 0u);
    LocalClock::Set(kNoon + 2 * kHour + LocalClock::kTicksPerSecond);
    // The first of these frames sees the new second and formats once; the other 29 reuse the text.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(d.wheel->timerText->text(), "21:59:59");
    EXPECT_EQ(engine::ShownValues::formats() - before, 1u);
}

TEST_F(DailyWheelTest, EachSectorRestsAtItsAngleAndPaysItsPrize) {
    // One landing: the sector's angle, the angle kept after whole turns are dropped, and what it
    // must pay with a pot of 1000. The three coin packs are one, two and three times that pot.
    struct Case {
        float sector;
        float rest;
        int64_t coins;
        int64_t gems;
        int cars;
        const char* line;
    };
    const Case cases[] = {
        {360, 0, 0, 20, 0, "SpinWheel_C, Rewarding User - Reward1 20 Gems"},
        {60, -60, 1000, 0, 0, "SpinWheel_C, Rewarding User - Reward2 coins Pack 1"},
        {120, -120, 0, 0, 1, "SpinWheel_C, Rewarding User - Reward3 cars"},
        {180, -180, 2000, 0, 0, "SpinWheel_C, Rewarding User - Reward4 coins pack 2"},
        {240, -240, 0, 100, 0, "SpinWheel_C, Rewarding User - Reward5 100 Gems"},
        {300, -300, 3000, 0, 0, "SpinWheel_C, Rewarding User - Reward6 coins Pack 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sector);
        // Each case needs a fresh launch, since the balances are compared as totals and the car
        // must land in the first slot.
        FreshLaunch();
        DataManager::playerData.spinWheelCash = 1000;
        SetBoard({});
        Garage g = BuildGarage();
        Daily d = MakeDaily(g);
        Open(d.view);
        engine::LogCapture log;
        // The wheel turns towards negative angles, with 1800 degrees for five whole turns. Sector
        // 60 ends at -1860, which leaves -60; sector 360 ends at -2160, which leaves 0.
        Turn(d, 0, -(c.sector + 1800));
        EXPECT_FALSE(d.wheel->isStarted);
        EXPECT_EQ(d.wheel->startAngle, c.rest);
        // A count of exactly one also rules out a prize paid again on the frames after the
        // landing.
        EXPECT_EQ(log.Count(c.line), 1u);
        EXPECT_EQ(DataManager::playerData.money, c.coins);
        EXPECT_EQ(DataManager::playerData.gems, c.gems);
        EXPECT_EQ(ModelIn(g.slots[0]) >= 0 ? 1 : 0, c.cars);
        // The second slot must stay empty, so the car prize gives one car and no more.
        EXPECT_EQ(ModelIn(g.slots[1]), -1);
    }
}

TEST_F(DailyWheelTest, ATurnFromMinusSixtyToTheTwoFortySectorRestsAtMinusTwoForty) {
    SetBoard({});
    Garage g = BuildGarage();
    Daily d = MakeDaily(g);
    Open(d.view);
    // The start angle is not zero here, as after an earlier turn. The way is -2040 + 60 = -1980
    // degrees, so the halfway point lies at -60 - 990 = -1050.
    d.wheel->startAngle = -60;
    d.wheel->finalAngle = -(240.0f + 1800.0f);
    d.wheel->isStarted = true;
    Play(2.0);
    // Half the time is half the way (smootherstep is symmetric).
    EXPECT_NEAR(d.wheel->currentAngle(), -60 + (-2040 + 60) * 0.5f, 1.0f);
    Play(2.1);
    // At the end startAngle is reduced to within one turn, ready for the next spin, while the
    // shown angle keeps the full -2040.
    EXPECT_EQ(d.wheel->startAngle, -240.0f);
    EXPECT_NEAR(d.wheel->currentAngle(), -2040.0f, 0.5f);
    EXPECT_EQ(DataManager::playerData.gems, 100);
}

TEST_F(DailyWheelTest, PaidTurnsCostFiveGemsAndARunningTurnIsNotRestarted) {
    DataManager::playerData.gems = 4;
    SetBoard({});
    Garage g = BuildGarage();
    Daily d = MakeDaily(g);
    Open(d.view);
    // Both ways into a gem turn must refuse when the balance is one short of the price.
    d.wheel->TurnWheelForGems();
    d.wheel->OnClickTurnSpinWheelButton(static_cast<int>(SpinWheel_C::PaidSpinType::GEMS));
    EXPECT_FALSE(d.wheel->isStarted);
    EXPECT_EQ(DataManager::playerData.gems, 4);

    DataManager::playerData.gems = 12;
    // The gems would now suffice, but the video type starts nothing on this wheel and charges
    // nothing.
    d.wheel->OnClickTurnSpinWheelButton(static_cast<int>(SpinWheel_C::PaidSpinType::VIDEOS_ADS));
    EXPECT_FALSE(d.wheel->isStarted);
    d.wheel->OnClickTurnSpinWheelButton(static_cast<int>(SpinWheel_C::PaidSpinType::GEMS));
    EXPECT_TRUE(d.wheel->isStarted);
    EXPECT_EQ(DataManager::playerData.gems, 7);
    // The charge is already in the save while the wheel still turns, so quitting mid-turn does not
    // return the gems.
    EXPECT_EQ(Stored().playerData.gems, 7);
    d.wheel->TurnWheelForGems();  // pressed again while it turns: no second charge
    EXPECT_EQ(DataManager::playerData.gems, 7);
}

TEST_F(DailyWheelTest, AStoredStampThatIsNoTickCountIsTreatedAsAbsentAndWrittenAgain) {
    SetBoard({});
    Garage g = BuildGarage();
    Daily d = MakeDaily(g);
    // In turn: empty text, a word, a fraction, a negative number and a number beyond 64 bits. The
    // fourth is a whole number, so being readable is not enough; the range matters too.
    for (const char* stored : {"", "yesterday", "12.5", "-1", "99999999999999999999"}) {
        SCOPED_TRACE(stored);
        engine::Preferences::Shared().SetString(SpinWheel_C::LAST_FREE_TURN_TIME_NAME, stored);
        Open(d.view);
        EXPECT_EQ(Stamp(), std::to_string(kNoon - 7 * LocalClock::kTicksPerDay));
        EXPECT_TRUE(d.wheel->freeButton->activeSelf());
        // The panel must be hidden again, so that the next Open is a real opening and reads the
        // newly stored text.
        d.view->HideImmediate();
    }
}
