/*
 * Checks the popup that a level-up opens: its reward texts, the payout of coins, gems and slots,
 * the events it sends and the advert requests behind its buttons. Some tests put the player just
 * below a level and add XP, so the whole path from XpManager through the popup to the garage grid
 * and the save runs. Others call the popup's methods directly with a chosen level. The stored
 * level counts from 0 and the game shows it one higher, so stored level 1 appears as 2.
 */
#include "game/progression/XpLevelPopup_C.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "game/garage/ShopTestSupport.h"
#include "game/progression/XpData.h"
#include "game/services/AdsManager.h"
#include "game/state/DataManager.h"

using namespace shop_test;

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// Works on the shop fixture with the tutorial already marked as played. One test calls SetUp and
// TearDown itself to get a fresh start for each level.
class XpLevelPopupTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        DataManager::playerData.isUserPlayedTutorial = true;
    }
    // A player one gain short of the next stored level `level`.
    static void JustBelow(int level) {
        // The XP is taken from the table entry of the level before, so the gain of 10 used in the
        // tests tips the player over. JustBelow(1) gives level 0 with entry 0; `level` must be at
        // least 1, as the index would otherwise fall outside the table.
        DataManager::playerData.playerLevel = level - 1;
        DataManager::playerData.playerXpCount = XpData::xpDifference[static_cast<size_t>(level - 1)];
    }
    int ActiveSlots(const Garage& g) const {
        int n = 0;
        // Adds each active flag as 0 or 1, so slots that exist but are switched off do not count.
        for (Slot* s : g.slots->slots) n += s->gameObject()->activeSelf();
        return n;
    }
    static int Columns(const Garage& g) { return g.grid->constraintCount(); }
    bool HasLine(size_t from, const std::string& line) const {
        for (const std::string& l : LinesFrom(from))
            if (l == line) return true;
        return false;
    }
};

TEST_F(XpLevelPopupTest, FirstLevelUpPaysTheRowAndOpensASlotAndAThirdColumn) {
    engine::LogCapture log;
    DataManager::playerData.money = 200;
    DataManager::playerData.gems = 2;
    JustBelow(1);
    Garage g = BuildGarage();
    EXPECT_EQ(ActiveSlots(g), 4);
    EXPECT_EQ(Columns(g), 2);
    const size_t before = Lines().size();

    // This one call does everything checked below: it raises the level, opens the popup, pays the
    // row, widens the grid and saves.
    XpManager::UpdarePlayerXp(10);

    EXPECT_TRUE(g.levelPopup->popupView->IsVisible());
    EXPECT_EQ(g.levelPopup->xpLevelCount->text(), "2");  // the level the top bar shows
    EXPECT_EQ(g.levelPopup->coinsRewardText->text(), "510");
    EXPECT_EQ(g.levelPopup->gemsRewardText->text(), "1");
    EXPECT_EQ(g.levelPopup->slotsRewardText->text(), "1");
    // The triple offer is 3 x 510 = 1530 and is shortened, while 510 itself is shown in full.
    EXPECT_EQ(g.levelPopup->reward3xCoins->text(), "1.5k");  // 1530
    EXPECT_TRUE(g.levelPopup->slotObject->activeSelf());
    // 200 + 510 coins and 2 + 1 gems. The payout happens on opening, without a press on any
    // button.
    EXPECT_EQ(DataManager::playerData.money, 710);
    EXPECT_EQ(DataManager::playerData.gems, 3);
    EXPECT_EQ(DataManager::playerData.playerOwnedSlots, 5);
    EXPECT_EQ(ActiveSlots(g), 5);
    EXPECT_EQ(Columns(g), 3);
    EXPECT_EQ(g.bar->playerCoins->text(), "710");
    EXPECT_EQ(g.bar->playerGems->text(), "3");
    const PlayerData stored = Stored().playerData;
    EXPECT_EQ(stored.money, 710);
    EXPECT_EQ(stored.gems, 3);
    EXPECT_EQ(stored.playerOwnedSlots, 5);
    EXPECT_TRUE(log.Contains("XpLevelPopup_C, Xp Level 2 level 1"));

    // The order of the events is fixed: the opening first, then the update. The update already
    // reports 710 coins and 3 gems, so the payout comes before it.
    const auto lines = LinesFrom(before);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], EventLine("XpLevel_PopUp_Open"));
    EXPECT_EQ(lines[1], EventLine("XpLevel_Update",
                                  R"("Player_XpLevel":"2","Player_OwnerCar":"0","Player_Coins":"710","Player_Gems":"3")"));
    // rfind from position 0 tests only the start of the line; whatever follows the value is left
    // open.
    EXPECT_EQ(lines[2].rfind(R"({"service":"design","kind":"design","name":"XpLevel_Update","value":0)", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3], R"({"service":"design","kind":"progression","status":"Start","name":"Player_XP","score":2})");

    // Closing at stored level 1 shows no interstitial.
    const size_t beforeClose = Lines().size();
    g.levelPopup->closeButton->Click();
    Play(0.5);
    EXPECT_FALSE(g.levelPopup->popupView->IsVisible());
    // The whole list is compared, so any advert event beside the close event would fail here.
    EXPECT_EQ(LinesFrom(beforeClose), (std::vector<std::string>{EventLine("XpLevel_PopUp_Close")}));
}

TEST_F(XpLevelPopupTest, ALevelThatAddsNoSlotsHidesTheSlotReward) {
    DataManager::playerData.playerOwnedSlots = 12;
    JustBelow(9);
    Garage g = BuildGarage();
    XpManager::UpdarePlayerXp(10);
    // The text is still written as 0 although its object is hidden, so hiding depends on the
    // amount and not on a missing text.
    EXPECT_EQ(g.levelPopup->slotsRewardText->text(), "0");
    EXPECT_FALSE(g.levelPopup->slotObject->activeSelf());
    EXPECT_EQ(g.levelPopup->coinsRewardText->text(), "23.3k");
    EXPECT_EQ(DataManager::playerData.playerOwnedSlots, 12);
    EXPECT_EQ(Columns(g), 4);
}

TEST_F(XpLevelPopupTest, ClosingAsksForAnInterstitialExceptAtTheOddLevelsUpToFive) {
    struct Case {
        int level;
        bool advert;
    };
    // Levels 1, 3 and 5 stay free of adverts. 7 and 37 are odd as well, which shows that the
    // exception ends at five.
    for (const Case& c : {Case{1, false}, Case{2, true}, Case{3, false}, Case{4, true}, Case{5, false}, Case{6, true},
                          Case{7, true}, Case{37, true}}) {
        SCOPED_TRACE(c.level);
        DataManager::playerData.playerLevel = c.level;
        Garage g = BuildGarage();
        // Showing the popup directly skips the XP path, so the flag is raised by hand to see that
        // closing clears it.
        g.slots->canShowXpLevelPopup = true;
        g.levelPopup->ShowXpLevelPopup(c.level);
        const size_t before = Lines().size();
        g.levelPopup->CloseXpLevelPopup();
        EXPECT_FALSE(g.slots->canShowXpLevelPopup);
        EXPECT_EQ(HasLine(before, EventLine("Ad_XpLevel")), c.advert);
        // The ads front was asked (no interstitial is loaded in these tests).
        EXPECT_EQ(HasLine(before, EventLine("Ad_InterstetialAdFailed")), c.advert);
        // Rebuilds the fixture so that no level inherits state from the one before. After the last
        // round it is set up once more, which leaves the test framework something to tear down.
        TearDown();
        SetUp();
    }
}

TEST_F(XpLevelPopupTest, TheTripleCoinsButtonAsksForALevelVideoAndKeepsThePopupOpen) {
    DataManager::playerData.money = 5000;
    JustBelow(3);
    Garage g = BuildGarage();
    XpManager::UpdarePlayerXp(10);
    // Read after the level-up has paid its own coins, so any later change could only come from the
    // button.
    const int64_t paid = DataManager::playerData.money;
    const size_t before = Lines().size();

    g.levelPopup->reward3xButton->Click();

    // The press only records which reward the video is for and where it was asked from. The type
    // is the shared one for earnings; the place is what marks the level popup.
    EXPECT_EQ(fronts.ads->rewardedVideoAdType, VideoAdType::DOUBLE_EARNINGS);
    EXPECT_EQ(fronts.ads->doubleCashAdFrom, DoubleCashPlace::XP_LEVEL);
    const std::string params = R"("Player_XpLevel":"4","Player_OwnerCar":"0","Player_Coins":")" +
                               ResourcePanel_C::IntParseToString(paid) + R"(","Player_Gems":"2")";
    EXPECT_TRUE(HasLine(before, EventLine("XpLevel_Reward_ButtonClicked", params)));
    EXPECT_TRUE(HasLine(before, EventLine("Ad_Reward_XpLevel")));
    EXPECT_EQ(DataManager::playerData.money, paid);  // the extra coins come with the watched video
    EXPECT_TRUE(g.levelPopup->popupView->IsVisible());
}

TEST_F(XpLevelPopupTest, ThePayoutSaturatesAtTheLimit) {
    // The coins have room for 100 more and the gems for one, so this level's reward would overflow
    // both without the limit.
    DataManager::playerData.money = kMax - 100;
    DataManager::playerData.gems = kMax - 1;
    DataManager::playerData.playerLevel = 43;
    Garage g = BuildGarage();
    g.levelPopup->UpdateRewards(43);
    EXPECT_EQ(DataManager::playerData.money, kMax);
    EXPECT_EQ(DataManager::playerData.gems, kMax);
    // The label shows three times the level's own coins, 28760182530, and is not cut down by the
    // full balance.
    EXPECT_EQ(g.levelPopup->reward3xCoins->text(), ResourcePanel_C::IntParseToString(3 * 9586727510));
    EXPECT_EQ(Stored().playerData.money, kMax);
}

}  // namespace
