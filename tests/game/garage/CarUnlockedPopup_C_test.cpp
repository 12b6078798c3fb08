#include "game/garage/CarUnlockedPopup_C.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "game/garage/ShopTestSupport.h"
#include "game/progression/XpManager.h"
#include "game/state/DataManager.h"

using namespace shop_test;

namespace {

class CarUnlockedPopupTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        DataManager::playerData.isUserPlayedTutorial = true;
    }
    // What the merge of two best cars does in turn: the new model first, then the experience.
    static void MergeBestCarsWithGain(Garage& g, int64_t xp) {
        g.slots->IncreasePlayerUnlockedCar();
        XpManager::UpdarePlayerXp(xp);
    }
};

TEST_F(CarUnlockedPopupTest, ShowsTheNewModelWithItsBarsAndReportsIt) {
    UnlockUpTo(4);
    Garage g = BuildGarage();
    const size_t before = Lines().size();
    g.slots->IncreasePlayerUnlockedCar();
    Play(0.5);
    EXPECT_TRUE(g.carPopup->popupView->IsVisible());
    EXPECT_TRUE(g.slots->canShowCarUnlockedPopup);
    EXPECT_EQ(g.carPopup->carImage->sprite(), g.database->items[5]);
    EXPECT_FLOAT_EQ(g.carPopup->speedSlider->fillAmount(), 0.30f);
    EXPECT_FLOAT_EQ(g.carPopup->accelarationSlider->fillAmount(), 0.22f);
    const auto lines = LinesFrom(before);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"({"service":"design","kind":"progression","status":"Start","name":"Player_CarIndex","score":6})");
    EXPECT_EQ(lines[1].rfind(R"({"service":"design","kind":"design","name":"PlayerCar_Unlocked","value":6)", 0), 0u)
        << lines[1];
}

// A merge that unlocks a model and raises the level: the car popup first; the level-up popup
// (and its payout) only 0.5 s after the car popup is closed.
TEST_F(CarUnlockedPopupTest, ALevelUpOfTheSameMergeWaitsForTheCarPopupToClose) {
    UnlockUpTo(3);
    DataManager::playerData.playerXpCount = 35;
    DataManager::playerData.money = 1000;
    Garage g = BuildGarage();

    MergeBestCarsWithGain(g, 40);  // model 3 + model 3: 40 experience, past the 40 of level 0
    Play(0.5);
    EXPECT_EQ(DataManager::playerData.playerLevel, 1);
    EXPECT_TRUE(g.slots->canShowCarUnlockedPopup);
    EXPECT_TRUE(g.slots->canShowXpLevelPopup);
    EXPECT_TRUE(g.carPopup->popupView->IsVisible());
    EXPECT_FALSE(g.levelPopup->popupView->IsVisible());
    EXPECT_EQ(DataManager::playerData.money, 1000);  // nothing paid yet
    EXPECT_EQ(DataManager::playerData.playerOwnedSlots, 4);

    g.carPopup->closeButton->Click();
    EXPECT_FALSE(g.slots->canShowCarUnlockedPopup);
    EXPECT_FALSE(g.carPopup->popupView->IsVisible());
    Play(0.46);
    EXPECT_FALSE(g.levelPopup->popupView->IsVisible());
    EXPECT_EQ(DataManager::playerData.money, 1000);
    Play(0.06);
    EXPECT_TRUE(g.levelPopup->popupView->IsVisible());
    EXPECT_EQ(g.levelPopup->xpLevelCount->text(), "2");  // stored level + 1 from this path
    EXPECT_EQ(DataManager::playerData.money, 1510);      // the row of stored level 1
    EXPECT_EQ(DataManager::playerData.playerOwnedSlots, 5);
    EXPECT_EQ(Stored().playerData.money, 1510);

    g.levelPopup->closeButton->Click();
    EXPECT_FALSE(g.slots->canShowXpLevelPopup);
    Play(1);
    EXPECT_EQ(DataManager::playerData.money, 1510);  // paid once
}

// A second merge's experience without a level-up, while the car popup is still open, keeps the
// held-back level-up: it still opens and pays after the car popup closes.
TEST_F(CarUnlockedPopupTest, AGainWithoutLevelUpKeepsTheHeldBackLevelUp) {
    UnlockUpTo(3);
    DataManager::playerData.playerXpCount = 35;
    DataManager::playerData.money = 1000;
    Garage g = BuildGarage();

    MergeBestCarsWithGain(g, 40);
    Play(0.2);
    XpManager::UpdarePlayerXp(10);  // another merge, no level-up
    EXPECT_TRUE(g.slots->canShowXpLevelPopup);
    g.carPopup->closeButton->Click();
    Play(0.6);
    EXPECT_TRUE(g.levelPopup->popupView->IsVisible());
    EXPECT_EQ(DataManager::playerData.money, 1510);
    EXPECT_EQ(DataManager::playerData.playerOwnedSlots, 5);
}

// The same turn-taking from a merge made by dragging one best car onto the other.
TEST_F(CarUnlockedPopupTest, ADraggedMergeOfTheBestModelShowsTheCarPopupThenTheLevelPopup) {
    UnlockUpTo(3);
    DataManager::playerData.playerXpCount = 35;
    DataManager::playerData.money = 1000;
    Garage g = BuildGarage();
    g.slots->GenerateItemInSlot(3);
    g.slots->GenerateItemInSlot(3);
    Play(0.1);
    ASSERT_EQ(g.ModelIn(0), 3);
    ASSERT_EQ(g.ModelIn(1), 3);

    Drag(g.slots->slots[0], g.slots->slots[1]);
    Play(0.6);  // the merged car appears after 0.5 s
    ASSERT_EQ(g.ModelIn(1), 4);
    EXPECT_EQ(DataManager::playerData.playerUnlockedCarIndex, 4);
    EXPECT_EQ(DataManager::playerData.playerLevel, 1);
    EXPECT_TRUE(g.carPopup->popupView->IsVisible());
    EXPECT_FALSE(g.levelPopup->popupView->IsVisible());
    EXPECT_EQ(DataManager::playerData.money, 1000);

    g.carPopup->closeButton->Click();
    Play(0.44);
    EXPECT_FALSE(g.levelPopup->popupView->IsVisible());
    Play(0.1);
    EXPECT_TRUE(g.levelPopup->popupView->IsVisible());
    EXPECT_EQ(DataManager::playerData.money, 1510);
    EXPECT_EQ(Stored().playerData.playerOwnedSlots, 5);
}

TEST_F(CarUnlockedPopupTest, ClosingWithoutALevelUpOpensNothingAndShowsTheNewCar) {
    UnlockUpTo(3);
    Garage g = BuildGarage();
    for (int i = 0; i < kModels; ++i) {
        engine::GameObject* model = engine::GameObject::Create("Model" + std::to_string(i));
        g.game->carModels.push_back(model);
    }
    MergeBestCarsWithGain(g, 10);
    Play(0.5);
    g.carPopup->closeButton->Click();
    Play(1);
    EXPECT_FALSE(g.levelPopup->popupView->IsVisible());
    EXPECT_EQ(DataManager::playerData.playerLevel, 0);
    for (int i = 0; i < kModels; ++i) EXPECT_EQ(g.game->carModels[static_cast<size_t>(i)]->activeSelf(), i == 4) << i;
}

// Opened at once by the controller, the popup shows the level the top bar shows.
TEST_F(CarUnlockedPopupTest, ALevelUpWithoutANewModelOpensTheLevelPopupAtOnce) {
    DataManager::playerData.playerXpCount = 35;
    Garage g = BuildGarage();
    XpManager::UpdarePlayerXp(10);
    EXPECT_TRUE(g.levelPopup->popupView->IsVisible());
    EXPECT_EQ(g.levelPopup->xpLevelCount->text(), "2");
    EXPECT_EQ(g.bar->playerLevel->text(), "2");
    EXPECT_FALSE(g.carPopup->popupView->IsVisible());
}

// A level-up held back by the car popup is paid when the game goes away before its popup came:
// closed with the car popup open, closed in the half second after closing it, or sent to the
// background (then it is paid once, and its popup still comes after the car popup).
TEST_F(CarUnlockedPopupTest, AHeldBackLevelUpIsPaidWhenTheGameGoesAway) {
    enum class Leave { QuitUnderCarPopup, QuitInTheDelay, Background };
    const Leave cases[] = {Leave::QuitUnderCarPopup, Leave::QuitInTheDelay, Leave::Background};
    bool first = true;
    for (Leave leave : cases) {
        SCOPED_TRACE(static_cast<int>(leave));
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        UnlockUpTo(3);
        DataManager::playerData.playerXpCount = 35;
        DataManager::playerData.money = 1000;
        DataManager::playerData.gems = 3;
        Garage g = BuildGarage();
        MergeBestCarsWithGain(g, 40);
        Play(0.5);
        ASSERT_EQ(DataManager::playerData.playerLevel, 1);
        ASSERT_EQ(DataManager::playerData.money, 1000);  // held back: nothing paid yet

        if (leave == Leave::QuitInTheDelay) {
            g.carPopup->closeButton->Click();
            Play(0.2);
        }
        if (leave == Leave::Background) {
            engine_->SetPaused(true);
        } else {
            engine_.reset();  // the game is closed
        }
        const SaveRecords stored = Stored();
        EXPECT_EQ(stored.playerData.playerLevel, 1);
        EXPECT_EQ(stored.playerData.money, 1510);
        EXPECT_EQ(stored.playerData.gems, 4);
        EXPECT_EQ(stored.playerData.playerOwnedSlots, 5);
        if (leave != Leave::Background) continue;

        engine_->SetPaused(false);
        EXPECT_EQ(g.ModelIn(4), -1);
        EXPECT_TRUE(g.slots->slots[4]->gameObject()->activeSelf());  // the new slot is open
        g.carPopup->closeButton->Click();
        Play(0.6);
        EXPECT_TRUE(g.levelPopup->popupView->IsVisible());
        EXPECT_EQ(g.levelPopup->xpLevelCount->text(), "2");
        EXPECT_EQ(g.levelPopup->slotsRewardText->text(), "1");
        EXPECT_EQ(DataManager::playerData.money, 1510);  // paid once
        EXPECT_EQ(DataManager::playerData.gems, 4);
        g.levelPopup->closeButton->Click();
        engine_.reset();
        EXPECT_EQ(Stored().playerData.money, 1510);
    }
}

}  // namespace
