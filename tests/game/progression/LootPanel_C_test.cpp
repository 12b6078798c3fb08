/*
 * Checks the loot box from the weighted draw through the payout to the wait before the next box.
 * The fixture builds a complete panel by hand under the garage's canvas. Payout tests skip the
 * draw: they set giftType and giftIndex themselves and call UpdateUIBasedOnReward, where type 0
 * pays coins, 1 gems and 2 cars. The waiting tests go through ClaimGift and move LocalClock,
 * because the countdown follows that clock and not the time stepped by Play; the ready time itself
 * lies in the preferences as text.
 */
#include "game/progression/LootPanel_C.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "RewardsTestSupport.h"
#include "engine/platform/Random.h"
#include "game/garage/ResourcePanel_C.h"
#include "game/state/DataManager.h"
#include "game/state/Saturating.h"

using namespace rewards_test;

namespace {

// In seconds; a full wait therefore shows as "1:00:00".
constexpr float kWait = 3600.0f;

class LootPanelTest : public RewardsTest {
protected:
    // Plain pointers to objects that belong to the scene, so a Loot has to be made again after a
    // relaunch.
    struct Loot {
        engine::UIView* view = nullptr;
        LootPanel_C* panel = nullptr;
    };
    Loot MakeLoot(const Garage& g) {
        Loot l;
        // The hierarchy and the panel's fields are filled in between BeginBatch and EndBatch; keep
        // new wiring inside the pair.
        engine::Engine::Current().BeginBatch();
        l.view = MakeView("LootPanel", g.canvas->transform());
        engine::Transform* t = l.view->transform();
        LootPanel_C* p = l.view->gameObject()->AddComponent<LootPanel_C>();
        p->lootView = l.view;
        p->lootBoxClosedImageObject = engine::RectTransform::Create("Closed", t)->gameObject();
        p->lootBoxOpenImageObject = engine::RectTransform::Create("Open", t)->gameObject();
        p->lootBoxOpenImageObject->SetActive(false);
        p->anim = engine::RectTransform::Create("Box", t)->gameObject()->AddComponent<engine::Animator>();
        // A one-second shake about z that peaks at 10 degrees halfway. The opening test relies on
        // both numbers: it reads the angle at 0.5 s and expects the animator to have stopped by
        // 1.1 s.
        engine::AnimationClip shake;
        shake.name = "Shake";
        shake.length = 1.0f;
        shake.tracks.push_back({"", engine::AnimationTrack::Channel::LocalEuler, 2,
                                engine::AnimationCurve({{0, 0}, {0.5f, 10}, {1, 0}})});
        p->anim->AddTrigger("Open", shake);
        p->resultText = Label("Result", t);
        p->giftImage = Picture("Gift", t);
        p->resultPanel = engine::RectTransform::Create("ResultPanel", t)->gameObject();
        p->resultPanel->SetActive(false);
        p->claimButton = MakeButton("ClaimButton", t)->gameObject();
        p->timerButton = MakeButton("TimerButton", t)->gameObject();
        p->timerText = Label("Timer", p->timerButton->transform());
        p->topPanel = engine::RectTransform::Create("Top", t)->gameObject();
        p->waitingSeconds = kWait;
        l.panel = p;
        engine::Engine::Current().EndBatch();
        return l;
    }
    // Claims and waits for the result (1.5 s).
    void Claim(const Loot& l) {
        l.panel->ClaimGift();
        Play(1.6);
    }
};

}  // namespace

TEST_F(LootPanelTest, OutcomesFollowTheirWeights) {
    SetBoard({});
    Garage g = BuildGarage();
    Loot l = MakeLoot(g);
    Open(l.view);
    // The list lengths are the weight totals. The 120 car entries split into four equal shares of
    // 30, which fits the quarter chance expected for each car outcome below.
    EXPECT_EQ(l.panel->giftPacks.size(), 100u);
    EXPECT_EQ(l.panel->CoinsGiftTotalProbability.size(), 100u);
    EXPECT_EQ(l.panel->GemsGiftProbabilityList.size(), 100u);
    EXPECT_EQ(l.panel->CarsGiftsProbabilityList.size(), 120u);
    // A fixed seed makes the draws repeat from run to run, so the tolerance check cannot fail by
    // chance now and then.
    engine::Random::Current().Seed(3);
    constexpr int kDraws = 200000;
    std::array<std::array<int, 4>, 3> seen{};
    for (int i = 0; i < kDraws; ++i) {
        l.panel->GenerateRandomNumber();
        // Fatal checks, because both values index `seen` just below and a value out of range would
        // write outside the array.
        ASSERT_GE(l.panel->giftType, 0);
        ASSERT_LE(l.panel->giftType, 2);
        ASSERT_GE(l.panel->giftIndex, 0);
        ASSERT_LE(l.panel->giftIndex, 3);
        ++seen[static_cast<size_t>(l.panel->giftType)][static_cast<size_t>(l.panel->giftIndex)];
    }
    // Chances: kind weight x outcome weight.
    const std::array<std::array<double, 4>, 3> expected = {{
        {0.6 * 0.3, 0.6 * 0.3, 0.6 * 0.3, 0.6 * 0.1},
        {0.1 * 0.5, 0.1 * 0.2, 0.1 * 0.2, 0.1 * 0.1},
        {0.3 * 0.25, 0.3 * 0.25, 0.3 * 0.25, 0.3 * 0.25},
    }};
    // With 200000 draws the standard error of the likeliest outcomes (0.18) is about 0.0009, so
    // 0.004 leaves more than four of them as margin.
    for (size_t k = 0; k < 3; ++k)
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(seen[k][i] / static_cast<double>(kDraws), expected[k][i], 0.004) << k << " " << i;
}

TEST_F(LootPanelTest, CoinOutcomesPayFractionsOfTheMoneyAndSaySo) {
    struct Case {
        int64_t money;
        int32_t index;
        int64_t paid;
    };
    const int64_t kMax = std::numeric_limits<int64_t>::max();
    // Index 0 pays half, rounded down (1001 gives 500); 1, 2 and 3 pay one, two and three times
    // the money. No money pays nothing. Three times kMax / 2 does not fit in 64 bits, so the
    // payout stops at kMax, and so does the balance it is added to.
    for (const Case c : {Case{1001, 0, 500}, Case{1001, 1, 1001}, Case{1001, 2, 2002}, Case{1001, 3, 3003},
                         Case{0, 0, 0}, Case{0, 3, 0}, Case{kMax / 2, 3, kMax}}) {
        SCOPED_TRACE(std::to_string(c.money) + " #" + std::to_string(c.index));
        FreshLaunch();
        // Set before the payout, which is worked out from the balance held at that moment.
        DataManager::playerData.money = c.money;
        SetBoard({});
        Garage g = BuildGarage();
        Loot l = MakeLoot(g);
        Open(l.view);
        l.panel->giftType = 0;
        l.panel->giftIndex = c.index;
        l.panel->UpdateUIBasedOnReward();
        EXPECT_EQ(DataManager::playerData.money, SaturatingAdd(c.money, c.paid));
        EXPECT_EQ(Stored().playerData.money, SaturatingAdd(c.money, c.paid));
        EXPECT_EQ(l.panel->resultText->text(), "You Recieved " + ResourcePanel_C::IntParseToString(c.paid) + " Coins.");
    }
}

TEST_F(LootPanelTest, CarOutcomesFillFreeSlotsAndKeepTheRestPending) {
    SetBoard({0, 1});  // four usable slots, two free
    Garage g = BuildGarage();
    Loot l = MakeLoot(g);
    Open(l.view);
    l.panel->giftType = 2;
    // Index 3 is four cars: two fill slots 2 and 3, and the other two wait as totalGiftsCount.
    l.panel->giftIndex = 3;
    l.panel->UpdateUIBasedOnReward();
    EXPECT_EQ(ModelIn(g.slots[2]), 0);
    EXPECT_EQ(ModelIn(g.slots[3]), 0);
    EXPECT_EQ(g.manager->totalGiftsCount, 2);
    EXPECT_TRUE(g.manager->isGiftAvailable);
    EXPECT_EQ(l.panel->resultText->text(), "You Recieved Free Cars.");

    for (const auto& [index, text] : {std::pair{0, "You Recieved Free Car."}, std::pair{1, "You Recieved Free Cars."},
                                      std::pair{2, "You Recieved Free Cars."}}) {
        // The board is full by now, so the whole gift stays pending: 1, 2 and then 3 cars. Adding
        // to the 2 left over would give 3 on the first pass.
        l.panel->giftIndex = index;
        l.panel->UpdateUIBasedOnReward();
        EXPECT_EQ(l.panel->resultText->text(), text);
        EXPECT_EQ(g.manager->totalGiftsCount, index + 1);  // the count is replaced, not added to
    }
    l.panel->giftType = 1;
    l.panel->giftIndex = 3;
    const int64_t gems = DataManager::playerData.gems;
    l.panel->UpdateUIBasedOnReward();
    EXPECT_EQ(DataManager::playerData.gems, gems + 100);
    EXPECT_EQ(l.panel->resultText->text(), "You Recieved 100 Gems.");
}

TEST_F(LootPanelTest, OneBoxPerWaitingTimeKeptAcrossARestart) {
    DataManager::playerData.money = 1000;
    SetBoard({});
    Garage g = BuildGarage();
    Loot l = MakeLoot(g);
    Open(l.view);
    EXPECT_TRUE(l.panel->claimButton->activeSelf());
    EXPECT_FALSE(l.panel->timerButton->activeSelf());

    l.panel->ClaimGift();
    EXPECT_FALSE(l.panel->topPanel->activeSelf());
    l.panel->ClaimGift();  // a second tap during the opening opens nothing more
    // The steps add up to 0.5, 0.9, 1.1 and 1.6 s: the peak of the shake, still closed, open
    // without a result, and the result shown after 1.5 s.
    Play(0.5);
    EXPECT_TRUE(l.panel->anim->IsPlaying());
    EXPECT_NEAR(l.panel->anim->transform()->localEulerAngles().z, 10.0f, 1.0f);
    Play(0.4);
    EXPECT_TRUE(l.panel->lootBoxClosedImageObject->activeSelf());
    Play(0.2);
    EXPECT_FALSE(l.panel->anim->IsPlaying());
    EXPECT_TRUE(l.panel->lootBoxOpenImageObject->activeSelf());
    EXPECT_FALSE(l.panel->resultPanel->activeSelf());
    Play(0.5);
    EXPECT_TRUE(l.panel->resultPanel->activeSelf());
    EXPECT_FALSE(l.panel->claimButton->activeSelf());
    EXPECT_TRUE(l.panel->timerButton->activeSelf());
    EXPECT_EQ(l.panel->timerText->text(), "1:00:00");
    // A copy taken after the payout, so the comparison below holds whatever outcome was drawn.
    const PlayerData paid = DataManager::playerData;

    // Closing and showing the panel again gives no second box before the hour is up.
    l.panel->ClosePanel();
    Frame();
    EXPECT_TRUE(l.panel->lootBoxClosedImageObject->activeSelf());
    LocalClock::Advance(10 * 60 * LocalClock::kTicksPerSecond);
    Open(l.view);
    EXPECT_FALSE(l.panel->claimButton->activeSelf());
    EXPECT_EQ(l.panel->timerText->text(), "50:00");
    // Calls ClaimGift although its button is hidden, so the refusal has to come from the method
    // itself.
    Claim(l);
    EXPECT_EQ(DataManager::playerData.money, paid.money);
    EXPECT_EQ(DataManager::playerData.gems, paid.gems);

    // A new launch still waits; when the time is up the claim button comes back by itself.
    RelaunchWithPreferences();
    // Both are rebuilt because the old pointers belong to the launch that ended; the wait survives
    // through the preferences alone.
    g = BuildGarage();
    l = MakeLoot(g);
    Open(l.view);
    EXPECT_TRUE(l.panel->timerButton->activeSelf());
    EXPECT_EQ(l.panel->timerText->text(), "50:00");
    // Stops one second before the end. Below an hour the text has only minutes and seconds, hence
    // "00:01".
    LocalClock::Advance(50 * 60 * LocalClock::kTicksPerSecond - LocalClock::kTicksPerSecond);
    Frame();
    EXPECT_EQ(l.panel->timerText->text(), "00:01");
    LocalClock::Advance(LocalClock::kTicksPerSecond);
    // One frame is enough: the open panel notices the end of the wait without being shown again.
    Frame();
    EXPECT_TRUE(l.panel->claimButton->activeSelf());
    EXPECT_FALSE(l.panel->timerButton->activeSelf());
}

TEST_F(LootPanelTest, AStoredReadyTimeThatIsNoTickCountOrTooFarAheadDoesNotLockTheBox) {
    SetBoard({});
    Garage g = BuildGarage();
    Loot l = MakeLoot(g);
    // In turn: no digits, digits with trailing letters, a negative number, and twenty digits,
    // which is more than 64 bits can hold. Each counts as no wait at all.
    for (const std::string& stored : {std::string("soon"), std::string("12abc"), std::string("-5"),
                                      std::string("99999999999999999999")}) {
        SCOPED_TRACE(stored);
        engine::Preferences::Shared().SetString(LootPanel_C::kReadyTimeKey, stored);
        Open(l.view);
        EXPECT_TRUE(l.panel->claimButton->activeSelf());
        // Hidden again so that the next Open is a real showing that reads the newly stored text.
        l.view->HideImmediate();
    }
    // A clock set back leaves at most one waiting time.
    engine::Preferences::Shared().SetString(LootPanel_C::kReadyTimeKey,
                                            std::to_string(kNoon + 30 * LocalClock::kTicksPerDay));
    // This value is a valid tick count, so unlike the texts above it does hold the box back, but
    // thirty days are cut to the 3600 s of one wait.
    Open(l.view);
    EXPECT_FALSE(l.panel->claimButton->activeSelf());
    EXPECT_EQ(l.panel->timerText->text(), "1:00:00");
}
