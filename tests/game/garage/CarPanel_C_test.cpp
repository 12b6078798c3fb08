/*
 * Exercises the car shop: which way each model is sold, how its entry looks, and what a purchase
 * does to money, gems, the pot, the price, the board and the save file. Tests put the player's
 * state into DataManager first and then build a garage, so that the entries start from that state.
 * They buy through BuyCar or through an entry's buttons, which need the shop to be opened first.
 * Results are read back from memory, from the labels and from the decoded save file. Tests that
 * loop over cases call TearDown and SetUp themselves, so each case starts on a fresh fixture.
 */
#include "game/garage/CarPanel_C.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "game/garage/Car_C.h"
#include "game/garage/ShopTestSupport.h"
#include "game/services/AdsManager.h"
#include "game/state/DataManager.h"

using namespace shop_test;

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
using Way = CarBuyingType;

// Adds a count of purchase notifications to the shop fixture.
class CarPanelTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        DataManager::playerData.isUserPlayedTutorial = true;  // no first car on the board
        // The handler captures this fixture, so the subscription is held in a member and dropped
        // in TearDown before the base fixture goes down.
        purchaseId_ = Car_C::OnPurchasingCar.Subscribe([this] { ++purchases; });
    }
    void TearDown() override {
        purchaseId_.Reset();
        ShopTest::TearDown();
    }
    // A garage whose best model is `u`.
    Garage GarageAt(int u) {
        // The unlocks must be in the record before the garage is built, since tests read the
        // entries' ways to buy right after this call.
        UnlockUpTo(u);
        return BuildGarage();
    }
    // Opens the shop view: the panel binds its entries' buttons when it first opens.
    void OpenShop(Garage& g) {
        g.shopView->Show();
        Play(0.5);
    }
    // Fills every usable slot with a model-0 car.
    static void FillBoard(Garage& g) {
        while (g.slots->isSlotEmpty()) g.slots->GenerateItemInSlot(0);
    }

    // SetUp doesn't set this back to zero, so in a looped test it keeps counting over the cases.
    int purchases = 0;

private:
    engine::Subscription purchaseId_;
};

std::vector<Way> Ways(const Garage& g) {
    std::vector<Way> out;
    for (Car_C* car : g.shop->cars) out.push_back(car->carBuyingType);
    return out;
}

TEST(CarPanelRules, WayToBuyFollowsTheBestUnlockedModel) {
    struct Case {
        int model;
        bool unlocked;
        int best;
        Way way;
    };
    // The ways hang off the best model. With best 4, model 4 itself is locked, model 3 (best - 1)
    // costs a video, model 2 (best - 2) costs gems, and models 1 and 0 cost coins. With best 3
    // that window is not open yet: model 0 is for coins and 1 to 3 are locked. A model that is not
    // unlocked, or that lies above the best one, is locked whatever the other values say.
    for (const Case& c : {Case{0, true, 0, Way::COINS}, Case{0, true, 3, Way::COINS}, Case{1, true, 3, Way::LOCKED},
                          Case{3, true, 3, Way::LOCKED}, Case{0, false, 3, Way::LOCKED}, Case{4, true, 4, Way::LOCKED},
                          Case{3, true, 4, Way::REWARDED_VIDEO}, Case{2, true, 4, Way::GEMS},
                          Case{1, true, 4, Way::COINS}, Case{0, true, 4, Way::COINS}, Case{36, true, 39, Way::COINS},
                          Case{37, true, 39, Way::GEMS}, Case{38, true, 39, Way::REWARDED_VIDEO},
                          Case{39, true, 39, Way::LOCKED}, Case{5, false, 9, Way::LOCKED}, Case{12, true, 9, Way::LOCKED}})
        EXPECT_EQ(CarPanel_C::GetCarBuyingType(c.model, c.unlocked, c.best), c.way)
            << "model " << c.model << " best " << c.best;
}

TEST(CarPanelRules, PriceStepsAreTheCatalogueTable) {
    const auto& s = CarPanel_C::carPriceMultiplier;
    EXPECT_EQ(s[0], 20);
    EXPECT_EQ(s[3], 1500);
    EXPECT_EQ(s[19], 1321289062500);
    EXPECT_EQ(s[20], 4780468750000);
    EXPECT_EQ(s[30], 1837370000000000000);
    // From step 31 on the table is flat. One such step still fits in 64 bits, but two of them add
    // up to more than the limit, which the saturation test below relies on.
    for (size_t k = 31; k < s.size(); ++k) EXPECT_EQ(s[k], 6647670000000000000) << k;
}

TEST_F(CarPanelTest, WithBestModelThreeOnlyModelZeroIsForSale) {
    Garage g = GarageAt(3);
    std::vector<Way> expected(kModels, Way::LOCKED);
    expected[0] = Way::COINS;
    EXPECT_EQ(Ways(g), expected);
    // The look follows the way to buy and not the unlocked flag, so even the best model, 3, shows
    // the locked picture and a dead button.
    for (int i = 1; i <= 3; ++i) {
        Car_C* car = g.car(i);
        EXPECT_EQ(car->buyButtonText->text(), "Locked") << i;
        EXPECT_FALSE(car->buyButton->interactable()) << i;
        EXPECT_TRUE(car->lockedObject->activeSelf()) << i;
        EXPECT_EQ(car->carImage->sprite(), car->carlockedIcon) << i;
        EXPECT_EQ(car->buyButtonImage->sprite(), car->buyButton_Off) << i;
    }
    EXPECT_EQ(g.car(0)->carImage->sprite(), g.car(0)->carUnlockedIcon);
    EXPECT_TRUE(g.car(0)->coinsObject->activeSelf());
    EXPECT_FALSE(g.car(0)->lockedObject->activeSelf());
    EXPECT_EQ(g.car(0)->carPriceText->text(), "100");
}

// Which decoration an entry shows: "L"ocked, "A"ds, "G"ems, "C"oins.
std::string Decorations(const Car_C* car) {
    // Letters are added in a fixed order, so an entry that wrongly shows two decorations gives a
    // string such as "GC" and fails the comparison with a single letter.
    std::string out;
    if (car->lockedObject->activeSelf()) out += 'L';
    if (car->adsObject->activeSelf()) out += 'A';
    if (car->gemsObject->activeSelf()) out += 'G';
    if (car->coinsObject->activeSelf()) out += 'C';
    return out;
}

TEST_F(CarPanelTest, WithBestModelSixCoinsGemsVideoAndLockedEntries) {
    DataManager::playerData.money = 350;  // enough for models 0 to 2 (100..300), not for model 3
    DataManager::playerData.gems = 4;
    Garage g = GarageAt(6);
    std::vector<Way> expected(kModels, Way::LOCKED);
    for (int i = 0; i <= 3; ++i) expected[static_cast<size_t>(i)] = Way::COINS;
    expected[4] = Way::GEMS;
    expected[5] = Way::REWARDED_VIDEO;
    EXPECT_EQ(Ways(g), expected);

    struct Look {
        int model;
        const char* decorations;
        bool usable;
    };
    // Model 3 costs 400 against 350 coins, so it keeps its coin decoration but its button is off.
    // Model 4 costs four gems and the player has exactly four, which is enough. Model 5, the video
    // entry, follows other rules for its button and is checked on its own below.
    for (const Look& l : {Look{0, "C", true}, Look{2, "C", true}, Look{3, "C", false}, Look{4, "G", true},
                          Look{6, "L", false}, Look{7, "L", false}, Look{39, "L", false}}) {
        Car_C* car = g.car(l.model);
        EXPECT_EQ(Decorations(car), l.decorations) << l.model;
        EXPECT_EQ(car->buyButton->interactable(), l.usable) << l.model;
        EXPECT_EQ(car->buyButtonImage->sprite(), l.usable ? car->buyButton_On : car->buyButton_Off) << l.model;
        EXPECT_EQ(car->buyButtonText->text(), l.decorations[0] == 'L' ? "Locked" : "Buy") << l.model;
    }
    EXPECT_EQ(g.car(4)->buyingIcon->sprite(), g.car(4)->carBuyingIcon_Gems);
    EXPECT_EQ(g.car(3)->buyingIcon->sprite(), g.car(3)->carbuyingIcon_Coins);
    // The video entry: its icon and decoration; its buy button is left as it was.
    Car_C* video = g.car(5);
    EXPECT_EQ(Decorations(video), "A");
    EXPECT_EQ(video->buyingIcon->sprite(), video->carBuyingIcon_video);
    EXPECT_EQ(video->carImage->sprite(), video->carUnlockedIcon);
    EXPECT_EQ(video->buyButtonText->text(), "");
    // The newest model, locked until now, keeps its locked button once it is sold for a video.
    EXPECT_EQ(g.car(6)->buyButtonText->text(), "Locked");
    // The best model goes from 6 to 7 and the window moves with it: 6 is now sold for a video and
    // 5 for gems. The entries show this after LoadCarItemData.
    g.slots->IncreasePlayerUnlockedCar();
    g.shop->LoadCarItemData();
    EXPECT_EQ(g.car(6)->carBuyingType, Way::REWARDED_VIDEO);
    EXPECT_EQ(Decorations(g.car(6)), "A");
    EXPECT_EQ(g.car(6)->buyButtonText->text(), "Locked");
    EXPECT_FALSE(g.car(6)->buyButton->interactable());
    EXPECT_EQ(g.car(5)->carBuyingType, Way::GEMS);

    // Three gems are not enough for the gem entry.
    DataManager::playerData.gems = 3;
    g.shop->LoadCarItemData();
    EXPECT_FALSE(g.car(5)->buyButton->interactable());
}

// One coin purchase and its expected result. The new price is the old one plus the model's step
// plus the player's level, and the pot gains half the price paid, rounded down. For model 3 at
// level 2, a price of 5000 becomes 5000 + 1500 + 2 = 6502 and the pot gains 2500. A price of 1001
// adds 500.
struct CoinCase {
    int best, model, level;
    int64_t price, money;
    int64_t priceAfter, potGain;
};

TEST_F(CarPanelTest, ACoinPurchasePaysRaisesThePriceFeedsThePotAndPlacesTheCar) {
    for (const CoinCase& c : {CoinCase{6, 3, 2, 5000, 8000, 5000 + 1500 + 2, 2500},
                              CoinCase{5, 2, 3, 1000, 1000, 1000 + 400 + 3, 500},
                              CoinCase{3, 0, 0, 1001, 2000, 1001 + 20, 500}}) {
        SCOPED_TRACE("model " + std::to_string(c.model));
        // A new capture for each case, so the message of an earlier purchase can't satisfy the
        // check below.
        engine::LogCapture log;
        UnlockUpTo(c.best);
        // Set after the unlocks and before the build, so that the entry is built with this price
        // and not with the configured one.
        DataManager::upgradableItems.carItems[static_cast<size_t>(c.model)].carPrice = c.price;
        DataManager::playerData.money = c.money;
        DataManager::playerData.playerLevel = c.level;
        DataManager::playerData.spinWheelCash = 70;
        Garage g = BuildGarage();
        const int before = purchases;

        g.shop->BuyCar(c.model);

        EXPECT_EQ(DataManager::playerData.money, c.money - c.price);
        // The pot starts at 70, which tells adding to it apart from overwriting it.
        EXPECT_EQ(DataManager::playerData.spinWheelCash, 70 + c.potGain);
        EXPECT_EQ(DataManager::upgradableItems.carItems[static_cast<size_t>(c.model)].carPrice, c.priceAfter);
        // The price lives in the saved list, in the entry's own data and on its label, and all
        // three have to move together.
        EXPECT_EQ(g.car(c.model)->carData.carPrice, c.priceAfter);
        EXPECT_EQ(g.car(c.model)->carPriceText->text(), ResourcePanel_C::IntParseToString(c.priceAfter));
        EXPECT_EQ(g.ModelIn(0), c.model);
        EXPECT_EQ(g.CarsOnBoard(), 1);
        EXPECT_EQ(purchases, before + 1);
        EXPECT_TRUE(log.Contains("Upgrade - Car data is Upgraded "));
        // The counters and the file follow.
        EXPECT_EQ(g.bar->playerCoins->text(), ResourcePanel_C::IntParseToString(c.money - c.price));
        // Read from the file straight after the purchase, with no quit or panel close between, so
        // the purchase itself must have saved.
        const SaveRecords stored = Stored();
        EXPECT_EQ(stored.playerData.money, c.money - c.price);
        EXPECT_EQ(stored.playerData.spinWheelCash, 70 + c.potGain);
        EXPECT_EQ(stored.upgradableItems.carItems[static_cast<size_t>(c.model)].carPrice, c.priceAfter);
        EXPECT_EQ(stored.playerData.slotData[0].slotItemId, c.model);
        // The garage must not be used after this. Ending on SetUp leaves a live fixture for the
        // next case, or for the test framework's own TearDown after the last one.
        TearDown();
        SetUp();
    }
}

// With best model 6, model 4 is the gem entry. Money is plentiful, so a purchase that wrongly
// charged coins would show up here.
TEST_F(CarPanelTest, AGemPurchaseCostsFourGemsAndLeavesPriceAndPot) {
    DataManager::playerData.gems = 9;
    DataManager::playerData.money = 100000;
    Garage g = GarageAt(6);
    g.shop->BuyCar(4);
    EXPECT_EQ(DataManager::playerData.gems, 5);
    EXPECT_EQ(DataManager::playerData.money, 100000);
    EXPECT_EQ(DataManager::playerData.spinWheelCash, 0);
    EXPECT_EQ(DataManager::upgradableItems.carItems[4].carPrice, TestPrice(4));
    EXPECT_EQ(g.ModelIn(0), 4);
    EXPECT_EQ(purchases, 1);
    EXPECT_EQ(Stored().playerData.gems, 5);
    EXPECT_EQ(g.bar->playerGems->text(), "5");
}

TEST_F(CarPanelTest, AVideoPurchaseAsksForAGiftVideoAndPaysNothingNow) {
    DataManager::playerData.money = 100000;
    DataManager::playerData.gems = 10;
    Garage g = GarageAt(6);
    // Both fields start at values the purchase has to replace, so the checks below can't pass on
    // leftovers.
    fronts.ads->rewardedVideoAdType = VideoAdType::MONEY_BOOSTER;
    fronts.ads->doubleCashAdFrom = DoubleCashPlace::XP_LEVEL;
    OpenShop(g);
    // Counted after the shop is opened, because opening it records an event line of its own.
    const size_t before = Lines().size();

    g.car(5)->adsButton->Click();

    EXPECT_EQ(fronts.ads->rewardedVideoAdType, VideoAdType::GIFT);
    EXPECT_EQ(fronts.ads->doubleCashAdFrom, DoubleCashPlace::NONE);
    // The model is only noted for the reward. No car is placed and no purchase is announced at
    // this point.
    EXPECT_EQ(g.slots->rewardedCarId, 5);
    ASSERT_FALSE(LinesFrom(before).empty());
    EXPECT_EQ(LinesFrom(before).back(), EventLine("Ad_Reward_BuyCar"));
    EXPECT_EQ(DataManager::playerData.money, 100000);
    EXPECT_EQ(DataManager::playerData.gems, 10);
    EXPECT_EQ(g.CarsOnBoard(), 0);
    EXPECT_EQ(purchases, 0);
}

TEST_F(CarPanelTest, RefusedPurchasesTakeNothingAndPlaceNothing) {
    struct Case {
        const char* what;
        int model;
        int64_t money, gems;
        bool fullBoard;
    };
    // Each row breaks one condition and leaves the rest met: 399 coins against a price of 400,
    // three gems against four, a locked model, or a board with no empty slot for each of the three
    // ways to pay.
    for (const Case& c : {Case{"coins short", 3, 399, 10, false}, Case{"gems short", 4, 100000, 3, false},
                          Case{"locked newest", 6, 100000, 10, false}, Case{"locked above", 9, 100000, 10, false},
                          Case{"full, coins", 0, 100000, 10, true}, Case{"full, gems", 4, 100000, 10, true},
                          Case{"full, video", 5, 100000, 10, true}}) {
        SCOPED_TRACE(c.what);
        DataManager::playerData.money = c.money;
        DataManager::playerData.gems = c.gems;
        Garage g = GarageAt(6);
        if (c.fullBoard) FillBoard(g);
        OpenShop(g);
        const int carsBefore = g.CarsOnBoard();
        const size_t linesBefore = Lines().size();
        // No model has this number, so it stays only if no video purchase was started.
        g.slots->rewardedCarId = -7;

        // Both ways in are tried for every case. The direct call goes past the button's own state,
        // so the shop has to refuse by itself.
        g.shop->BuyCar(c.model);
        g.car(c.model)->adsButton->Click();

        EXPECT_EQ(DataManager::playerData.money, c.money);
        EXPECT_EQ(DataManager::playerData.gems, c.gems);
        EXPECT_EQ(DataManager::playerData.spinWheelCash, 0);
        EXPECT_EQ(DataManager::upgradableItems.carItems[static_cast<size_t>(c.model)].carPrice, TestPrice(c.model));
        EXPECT_EQ(g.CarsOnBoard(), carsBefore);
        EXPECT_EQ(g.slots->rewardedCarId, -7);
        EXPECT_EQ(Lines().size(), linesBefore);
        EXPECT_EQ(purchases, 0);
        TearDown();
        SetUp();
    }
}

// The first purchase costs 100 of the 150 coins and raises the price by model 0's step of 20. The
// 50 coins left can't cover 120, so the second attempt must change nothing.
TEST_F(CarPanelTest, TheBuyButtonBuysAndASecondTapWithoutTheMoneyDeliversNothing) {
    DataManager::playerData.money = 150;
    Garage g = GarageAt(3);
    OpenShop(g);
    ASSERT_TRUE(g.car(0)->buyButton->interactable());
    g.car(0)->buyButton->Click();
    EXPECT_EQ(DataManager::playerData.money, 50);
    EXPECT_EQ(DataManager::upgradableItems.carItems[0].carPrice, 120);
    EXPECT_EQ(g.CarsOnBoard(), 1);
    EXPECT_FALSE(g.car(0)->buyButton->interactable());  // refreshed after the purchase

    // A tap that arrives before the refresh (straight to the shop).
    g.shop->BuyCar(0);
    EXPECT_EQ(DataManager::playerData.money, 50);
    EXPECT_EQ(DataManager::upgradableItems.carItems[0].carPrice, 120);
    EXPECT_EQ(g.CarsOnBoard(), 1);
    EXPECT_EQ(purchases, 1);
}

// Prices and balances stop at the 64-bit limit instead of wrapping; a price at the limit can
// still be compared with the money and bought.
TEST_F(CarPanelTest, PricesAndThePotSaturateAtTheLimit) {
    struct Case {
        int model;
        int64_t price, money, pot;
        int64_t moneyAfter, potAfter, priceAfter;
    };
    const int64_t step39 = CarPanel_C::carPriceMultiplier[39];
    // Model 36 uses the same step as model 39, as the table is flat there. Row one is the smallest
    // price whose raise passes the limit: price + step is kMax + 1, so it stops at kMax. Row two
    // pays everything for a price already at the limit. Row three has five coins of room in the
    // pot, so half the price fills it to kMax. Row four doubles the step, which is also past the
    // limit.
    for (const Case& c : {Case{36, kMax - step39 + 1, kMax, 0, step39 - 1, (kMax - step39 + 1) / 2, kMax},
                          Case{36, kMax, kMax, 0, 0, kMax / 2, kMax},
                          Case{36, kMax - 1, kMax, kMax - 5, 1, kMax, kMax},
                          Case{36, step39, kMax, 0, kMax - step39, step39 / 2, kMax}}) {
        SCOPED_TRACE(std::to_string(c.price));
        UnlockUpTo(39);
        DataManager::upgradableItems.carItems[36].carPrice = c.price;
        DataManager::playerData.money = c.money;
        DataManager::playerData.spinWheelCash = c.pot;
        // The level is added to the price as well, so the cap has to hold for that addition too.
        DataManager::playerData.playerLevel = 37;
        Garage g = BuildGarage();
        EXPECT_TRUE(g.car(36)->buyButton->interactable());
        g.shop->BuyCar(36);
        EXPECT_EQ(DataManager::playerData.money, c.moneyAfter);
        EXPECT_EQ(DataManager::playerData.spinWheelCash, c.potAfter);
        EXPECT_EQ(DataManager::upgradableItems.carItems[36].carPrice, c.priceAfter);
        EXPECT_EQ(Stored().upgradableItems.carItems[36].carPrice, c.priceAfter);
        EXPECT_EQ(g.ModelIn(0), 36);
        // At the limit the price stays there, and stays out of reach of less money.
        DataManager::playerData.money = kMax - 1;
        g.shop->LoadCarItemData();
        // Every row ends with the price at kMax, so with one coin less the button is expected to
        // be off each time.
        EXPECT_EQ(g.car(36)->buyButton->interactable(), c.priceAfter < kMax);
        TearDown();
        SetUp();
    }
}

TEST_F(CarPanelTest, TheFirstStartMakesTheCarListFromTheEntriesAndSavesIt) {
    Garage g = BuildGarage();
    const auto& list = DataManager::upgradableItems.carItems;
    // Stops the test here if the size is wrong, since the loop below indexes every model.
    ASSERT_EQ(list.size(), static_cast<size_t>(kModels));
    for (int i = 0; i < kModels; ++i) EXPECT_EQ(list[static_cast<size_t>(i)], ConfiguredItem(i)) << i;
    EXPECT_EQ(Stored().upgradableItems, DataManager::upgradableItems);
    // Opening the panel gives every entry its look.
    OpenShop(g);
    EXPECT_EQ(g.car(0)->carBuyingType, Way::COINS);
    EXPECT_EQ(g.car(1)->buyButtonText->text(), "Locked");
}

TEST_F(CarPanelTest, AShortSavedCarListGetsTheMissingModelsAtTheirPlaces) {
    UnlockUpTo(5);
    // Keeps models 0 to 9 of the saved list, so 10 and up have to be filled in from the shop's
    // entries.
    std::vector<CarItem> shorter(DataManager::upgradableItems.carItems.begin(),
                                 DataManager::upgradableItems.carItems.begin() + 10);
    shorter[7].carIndex = 99;  // an edited index
    DataManager::upgradableItems.carItems = RecordList<CarItem>(shorter, 16);
    Garage g = BuildGarage();
    const auto& list = DataManager::upgradableItems.carItems;
    ASSERT_EQ(list.size(), static_cast<size_t>(kModels));
    // The position decides the index: the 99 stored at place 7 becomes 7 again.
    for (int i = 0; i < kModels; ++i) EXPECT_EQ(list[static_cast<size_t>(i)].carIndex, i);
    // Model 5 comes from the saved part and keeps its unlock, while model 20 is an added one and
    // arrives locked at its configured price.
    EXPECT_TRUE(list[5].isUnlocked);
    EXPECT_FALSE(list[20].isUnlocked);
    EXPECT_EQ(list[20].carPrice, TestPrice(20));
    EXPECT_EQ(Stored().upgradableItems.carItems.size(), static_cast<size_t>(kModels));
    EXPECT_EQ(g.car(2)->carBuyingType, Way::COINS);
}

TEST_F(CarPanelTest, OpeningAndClosingThePanelRecordsAndSaves) {
    UnlockUpTo(6);
    Garage g = BuildGarage();
    const size_t before = Lines().size();
    g.shopView->Show();
    Play(0.5);
    // Changed in memory only, so the file and the label can show 777 only if closing the panel
    // saves the list and refreshes the entries.
    DataManager::upgradableItems.carItems[0].carPrice = 777;  // as a purchase elsewhere would
    g.shop->HideCarPanelView();
    Play(0.5);
    EXPECT_FALSE(g.shopView->IsVisible());
    EXPECT_EQ(LinesFrom(before),
              (std::vector<std::string>{EventLine("CarSelectionPanel_Open"), EventLine("CarSelectionPanel_Close")}));
    EXPECT_EQ(Stored().upgradableItems.carItems[0].carPrice, 777);
    EXPECT_EQ(g.car(0)->carPriceText->text(), "777");
}

// The newest model is unlocked by the board while the shop is closed; a purchase that follows
// must keep it.
TEST_F(CarPanelTest, APurchaseKeepsAModelUnlockedMeanwhile) {
    DataManager::playerData.money = 100000;
    Garage g = GarageAt(4);
    // The best model becomes 5 in the saved list, and the shop is not told to reload. The purchase
    // must not write older entry data back over that unlock, and its refresh has to move the
    // window: 4 is now sold for a video and 5 is the locked newest.
    g.slots->IncreasePlayerUnlockedCar();
    g.shop->BuyCar(0);
    EXPECT_TRUE(DataManager::upgradableItems.carItems[5].isUnlocked);
    EXPECT_TRUE(Stored().upgradableItems.carItems[5].isUnlocked);
    EXPECT_EQ(g.car(4)->carBuyingType, Way::REWARDED_VIDEO);
    EXPECT_EQ(g.car(5)->carBuyingType, Way::LOCKED);
}

}  // namespace
