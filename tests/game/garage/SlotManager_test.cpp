#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "game/garage/CarBuyingType.h"
#include "game/garage/ResourcePanel_C.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/platform/Random.h"

using namespace board_test;

namespace {

class SlotManagerTest : public BoardTest {
protected:
    // The player's car list with models 0 to `unlocked` unlocked, at the test shop's prices.
    static void UnlockCarsUpTo(int unlocked) {
        DataManager::playerData.playerUnlockedCarIndex = unlocked;
        auto& list = DataManager::upgradableItems.carItems;
        list = RecordList<CarItem>{};
        for (int i = 0; i < kCarModelCount; ++i) {
            CarItem item;
            item.carIndex = i;
            item.carPrice = TestPrice(i);
            item.isUnlocked = i <= unlocked;
            list.push_back(item);
        }
    }
    static std::vector<int> Models(const Garage& g) {
        std::vector<int> out;
        for (const Slot* s : g.slots) out.push_back(ModelIn(s));
        return out;
    }
    static std::vector<int> Board(std::initializer_list<int> first) {
        std::vector<int> board(kBoardSlots, -1);
        size_t i = 0;
        for (int m : first) board[i++] = m;
        return board;
    }
};

}  // namespace

TEST_F(SlotManagerTest, TheFirstGarageStartCreatesTheSlotListAndGivesTheFirstCar) {
    struct Case {
        const char* what;
        bool tutorialPlayed;
        int session;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"first launch", false, 1, Board({0})},
        {"tutorial already played", true, 1, Board({})},
        {"a later launch", false, 2, Board({})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshLaunch();
        ASSERT_TRUE(DataManager::playerData.slotData.empty());
        DataManager::playerData.isUserPlayedTutorial = c.tutorialPlayed;
        DataManager::playerData.playerSessionNumber = c.session;
        Garage g = BuildGarage();
        EXPECT_EQ(DataManager::playerData.slotData.size(), static_cast<size_t>(kBoardSlots));
        EXPECT_EQ(Models(g), c.expected);
        EXPECT_EQ(StoredBoard(Stored()), c.expected);
        // A new player's board: 4 usable slots in 2 columns.
        for (int i = 0; i < kBoardSlots; ++i)
            EXPECT_EQ(g.slots[static_cast<size_t>(i)]->gameObject()->activeSelf(), i < 4) << i;
        EXPECT_EQ(g.manager->slotsGrid->constraintCount(), 2);
        EXPECT_EQ(g.manager->randomCarNumber, 0);
        EXPECT_EQ(SlotManager::instance, g.manager);
    }
}

TEST_F(SlotManagerTest, ARestartBringsBackTheSameBoard) {
    DataManager::playerData.isUserPlayedTutorial = false;
    Garage g = BuildGarage();  // first launch: the first car in slot 0
    g.manager->GenerateItemInSlot(3);  // a bought car goes to the first free slot
    Drag(g.slots[1], g.slots[3]);
    g.manager->GenerateItemInSlot(1);
    const std::vector<int> board = Board({0, 1, -1, 3});
    ASSERT_EQ(Models(g), board);
    Play(1.6);  // a cash tick saves whatever the drag changed

    Relaunch();
    EXPECT_EQ(DataManager::playerData.playerSessionNumber, 2);
    Garage again = BuildGarage();
    EXPECT_EQ(Models(again), board);
    for (int i = 0; i < kBoardSlots; ++i) EXPECT_EQ(RecordOf(i), board[static_cast<size_t>(i)]) << i;
    for (int i : {0, 1, 3}) {
        const Slot* slot = again.slots[static_cast<size_t>(i)];
        EXPECT_FALSE(slot->item->isGeneratedFromGift);
        EXPECT_EQ(slot->item->transform()->parent(), slot->transform());
        EXPECT_TRUE(slot->slotCircleObject->activeSelf());
    }
    EXPECT_EQ(StoredBoard(Stored()), board);
}

TEST_F(SlotManagerTest, TheOfferIsUniformOverTheModelsBelowTheHighestCoinModel) {
    struct Case {
        int unlocked;
        int highest;      // highest model sold for coins
        int offeredUpTo;  // models 0 .. offeredUpTo are offered
    };
    const Case cases[] = {{3, 0, 0}, {4, 1, 0}, {6, 3, 2}, {10, 7, 6}};
    engine::Random::Current().Seed(20261223);
    for (const Case& c : cases) {
        SCOPED_TRACE("unlocked " + std::to_string(c.unlocked));
        FreshLaunch();
        UnlockCarsUpTo(c.unlocked);
        Garage g = BuildGarage();
        EXPECT_EQ(g.manager->GetHighestRandomNumber(), c.highest);

        constexpr int kDraws = 7000;
        std::map<int, int> counts;
        for (int i = 0; i < kDraws; ++i) {
            g.manager->CreateRandomItem();
            ++counts[g.manager->randomCarNumber];
            EXPECT_EQ(g.manager->carImage->sprite(), g.database->carImagesWithBorder[static_cast<size_t>(
                                                         g.manager->randomCarNumber)]);
        }
        const int kinds = c.offeredUpTo + 1;
        EXPECT_EQ(static_cast<int>(counts.size()), kinds);
        for (const auto& [model, n] : counts) {
            EXPECT_LE(model, c.offeredUpTo);
            // Equal chances: within 15 % of the even share.
            EXPECT_NEAR(n, kDraws / kinds, kDraws / kinds * 0.15) << "model " << model;
        }
        EXPECT_EQ(counts.count(c.highest), c.highest == 0 ? 1u : 0u);
    }
}

TEST_F(SlotManagerTest, TheGenerateButtonShowsTheOfferAndIsUsableWithEnoughMoney) {
    UnlockCarsUpTo(0);
    SetBoard({0});
    DataManager::playerData.money = TestPrice(0) - 1;
    Garage g = BuildGarage();
    EXPECT_EQ(g.manager->carPrice->text(), "100");
    EXPECT_FALSE(g.generateButton->interactable());
    DataManager::playerData.money = TestPrice(0);
    Frame();
    EXPECT_TRUE(g.generateButton->interactable());

    // The button buys the offer through the car shop; the car goes to the first free slot.
    g.manager->GenerateItem();
    EXPECT_EQ(ModelIn(g.slots[1]), 0);
    EXPECT_EQ(DataManager::playerData.money, 0);
    EXPECT_EQ(StoredBoard(Stored()), Board({0, 0}));
}

// The generate button sells its offer for coins, whatever way to buy the shop entry showed when
// the shop was last refreshed. Two unlocks with no purchase and no shop visit in between leave
// the entry of model 3 at "gems" (from best model 5) while the record sells it for coins.
TEST_F(SlotManagerTest, TheGenerateButtonSellsForCoinsAfterUnlocksWithoutAShopRefresh) {
    engine::Random::Current().Seed(7);
    UnlockCarsUpTo(5);
    SetBoard({1, 2, 3, 4});  // full
    DataManager::playerData.money = 10000;
    DataManager::playerData.gems = 10;
    Garage g = BuildGarage();
    ASSERT_EQ(g.shop->cars[3]->carBuyingType, CarBuyingType::GEMS);
    g.manager->IncreasePlayerUnlockedCar();
    g.manager->IncreasePlayerUnlockedCar();  // best model 7: models 0 to 4 for coins, offers 0 to 3

    // Taps with the board full draw new offers and buy nothing.
    for (int tap = 0; tap < 200 && g.manager->randomCarNumber != 3; ++tap) g.manager->GenerateItem();
    ASSERT_EQ(g.manager->randomCarNumber, 3);
    EXPECT_EQ(DataManager::playerData.money, 10000);

    Drag(g.slots[0], g.bin);  // a slot freed
    g.manager->GenerateItem();
    EXPECT_EQ(ModelIn(g.slots[0]), 3);
    EXPECT_EQ(DataManager::playerData.gems, 10);
    EXPECT_EQ(DataManager::playerData.money, 10000 - TestPrice(3));
    EXPECT_EQ(Stored().playerData.gems, 10);
}

// After a shop purchase of the offered model its price has risen: the button shows the new price
// at once, is usable exactly with that much money, and a tap charges what it shows.
TEST_F(SlotManagerTest, TheGenerateButtonShowsThePriceATapCharges) {
    UnlockCarsUpTo(0);
    SetBoard({});
    DataManager::playerData.money = 1000;
    Garage g = BuildGarage();
    ASSERT_EQ(g.manager->randomCarNumber, 0);
    EXPECT_EQ(g.manager->carPrice->text(), "100");

    g.shop->BuyCar(0);  // from the shop: 100 paid, the price becomes 100 + 20 + level 0
    Frame();
    const int64_t price = DataManager::upgradableItems.carItems[0].carPrice;
    ASSERT_EQ(price, 120);
    EXPECT_EQ(g.manager->carPrice->text(), ResourcePanel_C::IntParseToString(price));
    DataManager::playerData.money = price - 1;
    Frame();
    EXPECT_FALSE(g.generateButton->interactable());
    DataManager::playerData.money = price;
    Frame();
    EXPECT_TRUE(g.generateButton->interactable());
    g.manager->GenerateItem();
    EXPECT_EQ(DataManager::playerData.money, 0);
    Frame();
    EXPECT_EQ(g.manager->carPrice->text(), ResourcePanel_C::IntParseToString(DataManager::upgradableItems.carItems[0].carPrice));
}

// A closed gift shows no badge until it is opened, also after the board is laid out again (a
// level-up that opens slots).
TEST_F(SlotManagerTest, AClosedGiftKeepsItsBadgeHiddenWhenTheBoardIsLaidOutAgain) {
    SetBoard({1});
    Garage g = BuildGarage();
    g.manager->rewardedCarId = 2;
    g.manager->RewardUserFreeCarOnVideoAdCompleted();
    ASSERT_TRUE(g.slots[1]->item && g.slots[1]->item->isGeneratedFromGift);
    EXPECT_FALSE(g.slots[1]->slotCircleObject->activeSelf());

    DataManager::playerData.playerOwnedSlots = 5;
    g.manager->UpdateSlotsBasedOnPlayerXp(5, 3);
    EXPECT_FALSE(g.slots[1]->slotCircleObject->activeSelf());
    EXPECT_TRUE(g.slots[0]->slotCircleObject->activeSelf());

    Tap(Centre(g.slots[1]->item->gameObject()));
    EXPECT_FALSE(g.slots[1]->item->isGeneratedFromGift);
    EXPECT_TRUE(g.slots[1]->slotCircleObject->activeSelf());
    g.manager->UpdateSlotsBasedOnPlayerXp(5, 3);
    EXPECT_TRUE(g.slots[1]->slotCircleObject->activeSelf());
}

// A refused car is explained: the garage-full notice stays long enough to read, whether a bought
// car finds no slot or the generate button is tapped with the board full; the last model's notice
// shows when two last-model cars are dropped on each other.
TEST_F(SlotManagerTest, RefusalsShowTheirNoticeLongEnoughToRead) {
    DataManager::playerData.playerUnlockedCarIndex = kCarModelCount - 1;
    SetBoard({1, 2, 39, 39});
    DataManager::playerData.money = 100000;
    Garage g = BuildGarage();
    engine::GameObject* lastModel = engine::GameObject::Create("LastModelReached");
    lastModel->SetActive(false);
    g.manager->lastModelReachedObject = lastModel;
    engine::LogCapture log;

    g.manager->GenerateItemInSlot(0);
    EXPECT_TRUE(log.Contains("SlotManager - All Slots are Filled up"));
    EXPECT_TRUE(g.garageFull->activeSelf());
    Play(1.0);
    EXPECT_TRUE(g.garageFull->activeSelf());
    Play(0.6);
    EXPECT_FALSE(g.garageFull->activeSelf());
    EXPECT_EQ(Models(g), Board({1, 2, 39, 39}));

    g.manager->GenerateItem();  // the generate button with the board full
    EXPECT_TRUE(g.garageFull->activeSelf());
    EXPECT_EQ(Models(g), Board({1, 2, 39, 39}));
    Play(0.8);
    g.manager->GenerateItem();  // a second tap shows it for the full time again
    Play(1.0);
    EXPECT_TRUE(g.garageFull->activeSelf());
    Play(0.6);
    EXPECT_FALSE(g.garageFull->activeSelf());

    Drag(g.slots[2], g.slots[3]);
    EXPECT_TRUE(lastModel->activeSelf());
    EXPECT_FALSE(g.garageFull->activeSelf());
    EXPECT_EQ(Models(g), Board({1, 2, 39, 39}));
    Play(1.6);
    EXPECT_FALSE(lastModel->activeSelf());
}

TEST_F(SlotManagerTest, GiftsWaitForFreeSlotsAndFollowLaterMerges) {
    SetBoard({0, 0, -1, -1});
    Garage g = BuildGarage();
    engine::LogCapture log;

    // The wheel's four gift cars with two free slots: two at once.
    g.manager->SetGiftSreward(true, 4);
    g.manager->GenerateGifts();
    EXPECT_EQ(Models(g), Board({0, 0, 0, 0}));
    EXPECT_TRUE(g.slots[2]->item->isGeneratedFromGift);
    EXPECT_TRUE(g.slots[3]->item->isGeneratedFromGift);
    EXPECT_EQ(g.manager->totalGiftsCount, 2);
    EXPECT_TRUE(g.manager->isGiftAvailable);
    EXPECT_EQ(log.Count(" Gift is not Available because of Slot is Empty : False Or total GiftCount : 2"), 2u);
    EXPECT_EQ(StoredBoard(Stored()), Board({0, 0, 0, 0}));

    // A merge frees a slot: the third gift follows it.
    Drag(g.slots[0], g.slots[1]);
    Play(0.6);
    EXPECT_EQ(Models(g), Board({0, 1, 0, 0}));
    EXPECT_TRUE(g.slots[0]->item->isGeneratedFromGift);
    EXPECT_EQ(g.manager->totalGiftsCount, 1);
    EXPECT_TRUE(g.manager->isGiftAvailable);

    // Open two gifts and merge them: the last gift takes the freed slot and the queue is done.
    Tap(Centre(g.slots[2]->gameObject()));
    Tap(Centre(g.slots[3]->gameObject()));
    Drag(g.slots[2], g.slots[3]);
    Play(0.6);
    EXPECT_EQ(Models(g), Board({0, 1, 0, 1}));
    EXPECT_TRUE(g.slots[2]->item->isGeneratedFromGift);
    EXPECT_EQ(g.manager->totalGiftsCount, 0);
    EXPECT_FALSE(g.manager->isGiftAvailable);
    EXPECT_FALSE(g.manager->rewardGotFromVideoAd);
}

TEST_F(SlotManagerTest, AGiftVideoCarForAFullGarageWaitsAndTakesTheGiftModel) {
    DataManager::playerData.playerUnlockedCarIndex = 9;
    SetBoard({7, 7, 3, 2});
    Garage g = BuildGarage();
    g.manager->rewardedCarId = 8;
    g.manager->RewardUserFreeCarOnVideoAdCompleted();
    EXPECT_EQ(g.manager->totalGiftsCount, 1);
    EXPECT_TRUE(g.manager->isGiftAvailable);
    EXPECT_EQ(Models(g), Board({7, 7, 3, 2}));

    Drag(g.slots[0], g.slots[1]);
    Play(0.6);
    // Unlocked model 9 minus 4.
    EXPECT_EQ(Models(g), Board({5, 8, 3, 2}));
    EXPECT_TRUE(g.slots[0]->item->isGeneratedFromGift);
    EXPECT_FALSE(g.manager->isGiftAvailable);
}

TEST_F(SlotManagerTest, ASavedSlotListOfAnotherLengthIsBroughtToTheBoard) {
    struct Case {
        const char* what;
        std::vector<int> saved;
        std::vector<int> expected;
        std::vector<std::string> logLines;
    };
    std::vector<int> longWithRoom = Board({1});
    longWithRoom.insert(longWithRoom.end(), {7, 8});
    std::vector<int> longAndFull = Board({1, 2, 3, 4});
    longAndFull.insert(longAndFull.end(), {7, -1});
    const Case cases[] = {
        {"shorter",
         {2, -1, 5},
         Board({2, -1, 5}),
         {"SlotManager - Saved slot list has 3 entries, the board has 12",
          "SlotManager - Slot list entry 3 added, empty", "SlotManager - Slot list entry 11 added, empty"}},
        {"longer, its extra cars find free slots",
         longWithRoom,
         Board({1, 7, 8}),
         {"SlotManager - Slot list entry 12 removed, its car of model 7 moved to entry 1",
          "SlotManager - Slot list entry 13 removed, its car of model 8 moved to entry 2"}},
        {"longer, no free usable slot",
         longAndFull,
         Board({1, 2, 3, 4}),
         {"SlotManager - Slot list entry 12 removed, its car of model 7 has no free usable slot",
          "SlotManager - Slot list entry 13 removed, empty"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshLaunch();
        auto& list = DataManager::playerData.slotData;
        for (int m : c.saved) list.push_back(SlotData{m});
        engine::LogCapture log;
        Garage g = BuildGarage();
        std::vector<int> record;
        for (const SlotData& s : DataManager::playerData.slotData) record.push_back(s.slotItemId);
        EXPECT_EQ(record, c.expected);
        EXPECT_EQ(Models(g), c.expected);
        EXPECT_EQ(StoredBoard(Stored()), c.expected);
        for (const std::string& line : c.logLines) EXPECT_TRUE(log.Contains(line)) << line;
    }
}

TEST_F(SlotManagerTest, ALevelUpOpensTheNewSlotsAtOnce) {
    SetBoard({1});
    Garage g = BuildGarage();
    DataManager::playerData.playerOwnedSlots = 6;
    g.manager->UpdateSlotsBasedOnPlayerXp(6, 3);
    for (int i = 0; i < kBoardSlots; ++i)
        EXPECT_EQ(g.slots[static_cast<size_t>(i)]->gameObject()->activeSelf(), i < 6) << i;
    EXPECT_EQ(g.manager->slotsGrid->constraintCount(), 3);
    EXPECT_TRUE(g.slots[0]->slotCircleObject->activeSelf());
    g.manager->GenerateItemInSlot(2);
    g.manager->GenerateItemInSlot(2);
    g.manager->GenerateItemInSlot(2);
    g.manager->GenerateItemInSlot(2);
    g.manager->GenerateItemInSlot(2);
    EXPECT_EQ(Models(g), Board({1, 2, 2, 2, 2, 2}));
}

TEST_F(SlotManagerTest, EveryLoadOfTheGarageBringsItsOwnLiveManager) {
    Garage loaded;
    engine_->RegisterScene("MainMenu", [&] { loaded = BuildGarageObjects(); });
    engine_->RegisterScene("GamePlay", [] { engine::GameObject::Create("Race"); });
    SetBoard({2});

    engine::SceneManager::LoadScene("MainMenu");
    Frame();
    SlotManager* first = loaded.manager;
    EXPECT_EQ(SlotManager::instance, first);
    EXPECT_EQ(first->gameObject()->scene(), &engine_->activeScene());
    engine::WeakRef<SlotManager> firstRef(first);

    engine::SceneManager::LoadScene("GamePlay");
    Frame();
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(SlotManager::instance, nullptr);

    engine::SceneManager::LoadScene("MainMenu");
    Frame();
    SlotManager* second = loaded.manager;
    ASSERT_EQ(SlotManager::instance, second);
    // Its board is the new scene's, rebuilt from the record, and it works.
    ASSERT_EQ(second->slots.size(), static_cast<size_t>(kBoardSlots));
    EXPECT_EQ(ModelIn(second->slots[0]), 2);
    second->GenerateItemInSlot(2);
    Drag(second->slots[1], second->slots[0]);
    Play(0.6);
    EXPECT_EQ(ModelIn(second->slots[0]), 3);
    EXPECT_EQ(RecordOf(0), 3);
}
