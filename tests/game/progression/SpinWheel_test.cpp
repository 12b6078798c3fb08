/*
 * Checks the wheel of fortune: which prize is drawn, how the spin runs, what it pays, and how
 * free, gem and video spins are started and limited. Most tests set the player's data, build the
 * garage and the wheel, open the panel and then play frames past the end of a spin. Where the
 * result must be known, the item number and end angle are given straight to the spin coroutine
 * instead of being drawn. Results are read from the live player data, the save, the preference
 * store and the analytics lines.
 */
#include "game/progression/SpinWheel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RewardsTestSupport.h"
#include "engine/audio/AudioTestClips.h"
#include "engine/ui/BoxCollider2D.h"
#include "game/progression/SpinWheelCollisionDetector.h"
#include "engine/Log.h"
#include "engine/platform/Random.h"
#include "game/services/AdsManager.h"
#include "game/state/DataManager.h"

using namespace rewards_test;

namespace {

// Adds ways to read the stored gem counter, a button's visibility and the analytics lines to the
// reward fixture.
class SpinWheelTest : public RewardsTest {
protected:
    // The fallback of -1 keeps a counter that was never written apart from one that was reset to
    // 0.
    static int Held() { return engine::Preferences::Shared().GetInt(SpinWheel::kGemsProbabilityKey, -1); }
    // Looks at the whole hierarchy, so a button that is active itself but sits in a hidden panel
    // is not shown.
    static bool Shown(engine::Button* b) { return b->gameObject()->activeInHierarchy(); }
    // Compares whole lines, parameters included, and starts at index `from`, so events sent before
    // that point cannot satisfy a test.
    bool HasLine(size_t from, const std::string& line) const {
        for (const std::string& l : LinesFrom(from))
            if (l == line) return true;
        return false;
    }
};

}  // namespace

TEST_F(SpinWheelTest, TheHundredGemsAreHeldBackSixTimesAcrossRestartsAndGrantedOnTheSeventh) {
    SetBoard({});
    Garage g = BuildGarage();
    Wheel w = MakeWheel(g);
    // Draws taken from a list, in order.
    std::vector<int32_t> draws;
    size_t next = 0;
    // The bounds-checked at() throws once the list is used up, so a draw more than the test
    // planned fails it instead of reading past the end.
    auto drawn = [&] { return draws.at(next++); };

    // At 25 a draw of the 100 gems stores 30 and draws again.
    engine::Preferences::Shared().SetInt(SpinWheel::kGemsProbabilityKey, 25);
    // Item 2 is the 100 gems. At 25 it is refused, the counter grows by 5 to 30, and the second
    // draw gives item 3.
    draws = {2, 3};
    EXPECT_EQ(w.wheel->GetRandomItemBasedOnProbability(drawn), 3);
    EXPECT_EQ(next, 2u);
    EXPECT_EQ(Held(), 30);

    // The counter is kept in the preference file: the next launch grants the prize.
    RelaunchWithPreferences();
    g = BuildGarage();
    w = MakeWheel(g);
    EXPECT_EQ(Held(), 30);
    engine::LogCapture log;
    // With 30 stored, the same item is granted at the first draw and the counter returns to 0. The
    // log line still names 30, the value before the reset.
    draws = {2};
    next = 0;
    EXPECT_EQ(w.wheel->GetRandomItemBasedOnProbability(drawn), 2);
    EXPECT_EQ(Held(), 0);
    EXPECT_TRUE(log.Contains("SpinWheel Probability - 30"));

    // From 0: six refusals in a row (one spin may refuse several times), granted at the seventh.
    draws = {2, 2, 2, 2, 2, 2, 2};
    next = 0;
    EXPECT_EQ(w.wheel->GetRandomItemBasedOnProbability(drawn), 2);
    EXPECT_EQ(next, 7u);
    EXPECT_EQ(Held(), 0);

    // The other prizes leave the counter alone.
    draws = {0, 1, 3, 4, 5};
    next = 0;
    for (int32_t expected : {0, 1, 3, 4, 5}) EXPECT_EQ(w.wheel->GetRandomItemBasedOnProbability(drawn), expected);
    EXPECT_EQ(Held(), 0);
}

TEST_F(SpinWheelTest, AnEightSecondSpinEndsAtThreeThousandAndSixtyDegreesAndPaysTwiceThePot) {
    DataManager::playerData.spinWheelCash = 1500;
    DataManager::playerData.money = 100;
    DataManager::playerData.isUserUsedFreeSpinWheel = true;
    SetBoard({});
    Garage g = BuildGarage();
    Wheel w = MakeWheel(g);
    Open(w.view);
    // Six prizes share 360 degrees.
    EXPECT_EQ(w.wheel->anglePerItem, 60.0f);

    w.wheel->itemNumber = 3;
    // Item 3 lies at 180 degrees, and 2880 more make eight whole turns: 3060 in all. The item
    // number is set by hand to match, since starting the coroutine directly leaves out the draw.
    w.wheel->StartCoroutine(w.wheel->SpinTheWheel(8.0f, 60.0f * 3 + 1440.0f * 2));
    EXPECT_TRUE(w.wheel->spinning);
    EXPECT_FALSE(w.wheel->gemsSpinWheelButton->interactable());
    // Just short of the eight seconds nothing is paid yet. The next 0.2 seconds cross the end.
    Play(7.9);
    EXPECT_TRUE(w.wheel->spinning);
    EXPECT_LT(w.wheel->currentAngle(), 3060.0f);
    EXPECT_EQ(DataManager::playerData.money, 100);
    Play(0.2);
    EXPECT_FALSE(w.wheel->spinning);
    EXPECT_EQ(w.wheel->currentAngle(), 3060.0f);
    // Adding 360 before the remainder makes a negative reading positive. 3060 less eight turns of
    // 360 is 180.
    EXPECT_NEAR(std::fmod(w.wheel->transform()->localEulerAngles().z + 360.0f, 360.0f), 180.0f, 0.01f);
    // The old 100 plus twice the pot of 1500. The same sum must already be in the save.
    EXPECT_EQ(DataManager::playerData.money, 3100);
    EXPECT_EQ(Stored().playerData.money, 3100);
    EXPECT_TRUE(w.wheel->effectObject->activeSelf());
    EXPECT_TRUE(w.wheel->gemsSpinWheelButton->interactable());
}

TEST_F(SpinWheelTest, TheFreeSpinOfANewPlayerSwitchesTheButtonsAndIsSaved) {
    SetBoard({});
    Garage g = BuildGarage();
    Wheel w = MakeWheel(g);
    const size_t before = Lines().size();
    Open(w.view);
    EXPECT_TRUE(HasLine(before, EventLine("SpinWheel_Open")));
    EXPECT_TRUE(Shown(w.wheel->freeSpinWheelButton));
    EXPECT_FALSE(Shown(w.wheel->gemsSpinWheelButton));
    EXPECT_FALSE(Shown(w.wheel->videoAdsButton));

    // MakeWheel attaches no listeners, so the test connects the button to the spin itself.
    w.wheel->freeSpinWheelButton->onClick.AddListener([&w] { w.wheel->SpinTheWheel(); });
    w.wheel->freeSpinWheelButton->Click();
    EXPECT_TRUE(HasLine(before, EventLine("Free_SpinWheel")));
    // The prize and its angle are drawn here, so the wait is simply long enough for the spin to
    // finish.
    Play(12.1);
    EXPECT_FALSE(w.wheel->spinning);
    EXPECT_TRUE(DataManager::playerData.isUserUsedFreeSpinWheel);
    EXPECT_TRUE(Stored().playerData.isUserUsedFreeSpinWheel);
    EXPECT_FALSE(Shown(w.wheel->freeSpinWheelButton));
    EXPECT_TRUE(Shown(w.wheel->gemsSpinWheelButton));
    EXPECT_TRUE(Shown(w.wheel->videoAdsButton));
    // The prize reached the analytics with the landed sector's text.
    bool rewarded = false;
    // Only the event's name is searched for, because the drawn prize decides the text that goes
    // with it.
    for (const std::string& l : LinesFrom(before)) rewarded |= l.find("SpinWheel_Rewards") != std::string::npos;
    EXPECT_TRUE(rewarded);
}

TEST_F(SpinWheelTest, GemSpinsCostFiveAndFourGemsAreRefused) {
    DataManager::playerData.isUserUsedFreeSpinWheel = true;
    DataManager::playerData.gems = 4;
    SetBoard({});
    Garage g = BuildGarage();
    Wheel w = MakeWheel(g);
    Open(w.view);
    const size_t before = Lines().size();
    w.wheel->SpinTheWheelWithGems();
    EXPECT_FALSE(w.wheel->spinning);
    EXPECT_EQ(DataManager::playerData.gems, 4);
    // A refused spin must not send an event either.
    EXPECT_EQ(LinesFrom(before).size(), 0u);

    DataManager::playerData.gems = 12;
    w.wheel->SpinTheWheelWithGems();
    EXPECT_TRUE(w.wheel->spinning);
    EXPECT_EQ(DataManager::playerData.gems, 7);
    EXPECT_EQ(Stored().playerData.gems, 7);
    // The event carries 7 gems, not 12, so the price is taken before the event is sent.
    EXPECT_TRUE(HasLine(before, EventLine("Gems_SpinWheel", R"("Player_XpLevel":"1","Player_Coins":"0","Player_Gems":"7")")));
}

TEST_F(SpinWheelTest, CoinLabelsAndRewardTextsFollowThePot) {
    DataManager::playerData.spinWheelCash = 1500;
    SetBoard({});
    Garage g = BuildGarage();
    Wheel w = MakeWheel(g);
    Open(w.view);
    EXPECT_EQ(w.wheel->coinText1->text(), "1.5k");
    EXPECT_EQ(w.wheel->coinText2->text(), "3k");
    EXPECT_EQ(w.wheel->coinText3->text(), "4.5k");
    // Items 1, 3 and 5 are one, two and three times the pot. The seventh text belongs to index 6,
    // one past the last prize, which must give empty text.
    const std::vector<std::string> texts = {"20 Gems", "1500 Coins", "100 Gems", "3000 Coins", " 4 Car Gifts", "4500 Coins", ""};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(w.wheel->PlayerRewards(i), texts[static_cast<size_t>(i)]) << i;

    // A pot near the limit pays the limit, never a wrapped amount.
    DataManager::playerData.spinWheelCash = std::numeric_limits<int64_t>::max() / 2;
    DataManager::playerData.money = 10;
    w.wheel->itemNumber = 5;
    w.wheel->RewardUser(5);
    EXPECT_EQ(DataManager::playerData.money, std::numeric_limits<int64_t>::max());
    EXPECT_EQ(w.wheel->PlayerRewards(5), std::to_string(std::numeric_limits<int64_t>::max()) + " Coins");
}

TEST_F(SpinWheelTest, ThreeVideoSpinsPerWheelThenTheButtonOnlyRedrawsItsCounter) {
    // This boot replaces the engine and the fronts, so it has to come before the garage is built.
    BootWithAdverts(1.0f);
    DataManager::playerData.isUserUsedFreeSpinWheel = true;
    SetBoard({});
    Garage g = BuildGarage();
    Wheel w = MakeWheel(g);
    Open(w.view);
    Play(0.5);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(fronts.ads->adNetwork()->IsRewardedVideoAvailable());
        w.wheel->SpinTheWheelByAds();
        EXPECT_FALSE(w.wheel->spinning);  // the spin comes with the watched video
        // The video lasts one second, so 1.1 seconds end it and start the spin. The counter has
        // already gone up while the wheel turns.
        Play(1.1);
        EXPECT_TRUE(w.wheel->spinning);
        EXPECT_EQ(w.wheel->spinWheelCounter, i + 1);
        // Each spin must end before the next press, and the loop then needs another video to be
        // available.
        Play(12.5);
        EXPECT_FALSE(w.wheel->spinning);
    }
    const size_t before = Lines().size();
    w.wheel->SpinTheWheelByAds();
    EXPECT_EQ(LinesFrom(before).size(), 0u);
    EXPECT_EQ(w.wheel->spinWheelCounterText->text(), "3/ 3");
    // Twice the length of a video, so one started unnoticed by the fourth press would have ended
    // and set the wheel spinning.
    Play(2);
    EXPECT_FALSE(w.wheel->spinning);
}

TEST_F(SpinWheelTest, ClosingThePanelMidSpinStillPaysThePrize) {
    DataManager::playerData.spinWheelCash = 1000;
    DataManager::playerData.isUserUsedFreeSpinWheel = true;
    SetBoard({});
    Garage g = BuildGarage();
    Wheel w = MakeWheel(g);
    Open(w.view);
    w.wheel->itemNumber = 1;
    // A four-second spin to item 1, four whole turns and 60 degrees: 1500. Only one second of it
    // is played before the panel closes.
    w.wheel->StartCoroutine(w.wheel->SpinTheWheel(4.0f, 60.0f + 1440.0f));
    Play(1);
    w.view->Hide();
    Frame();
    EXPECT_FALSE(w.wheel->spinning);
    EXPECT_EQ(DataManager::playerData.money, 1000);
    // The wheel jumps to its final angle instead of stopping where the panel closed, so the angle
    // and the paid prize still agree.
    EXPECT_EQ(w.wheel->currentAngle(), 1500.0f);
}

TEST_F(SpinWheelTest, EachPegPassingThePointerTicks) {
    SetBoard({});
    Garage g = BuildGarage();
    // A tick is counted as a playing sound, so the test supplies a short clip for it.
    fronts.sound->spinWheelTick = engine::testing::SineClip("tick", 0.05);
    engine::Engine::Current().BeginBatch();
    engine::RectTransform* pointer = engine::RectTransform::Create("Pointer", g.canvas->transform());
    pointer->SetSizeDelta({20, 40});
    pointer->gameObject()->AddComponent<engine::BoxCollider2D>();
    pointer->gameObject()->AddComponent<SpinWheelCollisionDetector>();
    engine::RectTransform* peg = engine::RectTransform::Create("Peg", g.canvas->transform());
    peg->SetSizeDelta({26, 26});
    // The peg starts 400 units away, well clear of the pointer, while the untagged box lies right
    // on it.
    peg->transform()->SetLocalPosition({400, 0, 0});
    peg->gameObject()->AddComponent<engine::BoxCollider2D>();
    engine::RectTransform* other = engine::RectTransform::Create("Other", g.canvas->transform());
    other->SetSizeDelta({26, 26});
    other->gameObject()->AddComponent<engine::BoxCollider2D>();  // untagged: no tick
    engine::Engine::Current().EndBatch();
    Frame();
    EXPECT_EQ(audio.PlayingCount(), 0);  // only the untagged box overlaps
    // The peg needs both the tag and the overlap. The tag is set before the move, so it is in
    // place when the contact begins.
    peg->gameObject()->SetTag(SpinWheelCollisionDetector::kPegTag);
    peg->transform()->SetLocalPosition({0, 0, 0});
    Frame();
    EXPECT_EQ(audio.PlayingCount(), 1);
    // A tick belongs to the start of a contact, so a peg resting on the pointer stays silent.
    Frame(2);  // still overlapping: no second tick
    EXPECT_EQ(audio.PlayingCount(), 1);
}
