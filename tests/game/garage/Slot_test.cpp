#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ui/CanvasGroup.h"

using namespace board_test;

namespace {

class SlotTest : public BoardTest {
protected:
    // Index of the first captured line containing `fragment`, or the line count.
    static size_t LineOf(const engine::LogCapture& log, const std::string& fragment) {
        const auto& lines = log.Lines();
        return static_cast<size_t>(std::find_if(lines.begin(), lines.end(),
                                                [&](const std::string& l) { return l.find(fragment) != std::string::npos; }) -
                                   lines.begin());
    }
    // Each usable slot's token model next to its record.
    static void ExpectBoardMatchesRecord(const Garage& g) {
        for (int i = 0; i < DataManager::playerData.playerOwnedSlots; ++i)
            EXPECT_EQ(ModelIn(g.slots[static_cast<size_t>(i)]), RecordOf(i)) << "slot " << i;
    }
    // A token at rest in its slot: a child of it, at its place, normal size, taking hits.
    static void ExpectAtRest(const Slot* slot) {
        ASSERT_NE(slot->item, nullptr) << slot->name();
        const Item* token = slot->item;
        EXPECT_EQ(token->transform()->parent(), slot->transform());
        EXPECT_EQ(token->parentSlot, slot);
        EXPECT_EQ(token->transform()->localPosition(), (engine::Vec3{0, 16, 0}));
        EXPECT_EQ(token->transform()->localScale(), (engine::Vec3{1, 1, 1}));
        EXPECT_TRUE(token->GetComponent<engine::CanvasGroup>()->blocksRaycasts());
        EXPECT_FALSE(token->isDragging());
    }
};

class Counter {
public:
    Counter() : id_(Slot::OnCarMerge.Subscribe([this] { ++count; })) {}
    int count = 0;

private:
    engine::Subscription id_;
};

}  // namespace

TEST_F(SlotTest, AMergeRunsFromTheDropToTheFileWithItsHalfSecondSecondPhase) {
    DataManager::playerData.playerUnlockedCarIndex = 3;
    SetBoard({3, 3});
    Garage g = BuildGarage();
    Item* target = g.slots[1]->item;
    engine::WeakRef<Item> dragged(g.slots[0]->item);
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(dragged);
    Counter merges;
    engine::LogCapture log;

    Drag(g.slots[0], g.slots[1]);

    // At the drop: the source is empty, the dragged token gone, the target hidden, the pot fed.
    EXPECT_FALSE(dragged);
    EXPECT_EQ(g.slots[0]->currentSlotState, Slot::SlotStates::EMPTY);
    EXPECT_EQ(RecordOf(0), -1);
    EXPECT_EQ(g.slots[1]->item, target);
    EXPECT_FALSE(target->gameObject()->activeSelf());
    EXPECT_EQ(target->id, 3);
    EXPECT_TRUE(log.Contains("Slot - Dragged Item Item Name - Slot1"));
    EXPECT_TRUE(log.Contains("Slot -  Merge Two Items"));
    EXPECT_EQ(DataManager::playerData.spinWheelCash, 600);
    EXPECT_EQ(Stored().playerData.spinWheelCash, 600);
    EXPECT_EQ(StoredBoard(Stored())[0], -1);

    // The second phase waits half a second.
    Play(0.4);
    EXPECT_FALSE(target->gameObject()->activeSelf());
    EXPECT_EQ(DataManager::playerData.playerUnlockedCarIndex, 3);
    EXPECT_EQ(merges.count, 0);

    Play(0.12);
    EXPECT_TRUE(target->gameObject()->activeSelf());
    EXPECT_EQ(g.slots[1]->item, target);
    EXPECT_EQ(target->id, 4);
    EXPECT_EQ(target->itemImage->sprite(), g.database->items[4]);
    EXPECT_EQ(RecordOf(1), 4);
    EXPECT_EQ(DataManager::playerData.playerUnlockedCarIndex, 4);
    EXPECT_TRUE(DataManager::upgradableItems.carItems[4].isUnlocked);
    EXPECT_EQ(DataManager::playerData.playerXpCount, 40);
    EXPECT_TRUE(g.manager->canShowCarUnlockedPopup);
    EXPECT_EQ(merges.count, 1);
    // The unlock comes before the experience.
    const size_t unlock = LineOf(log, "SlotManager - IncreasePlayerUnlockedCar -> Player Unlocked Car Index - 3");
    const size_t xp = LineOf(log, "XpManager - Player Xp Level - 0 Player Xp Count - 40");
    ASSERT_LT(unlock, log.Lines().size());
    ASSERT_LT(xp, log.Lines().size());
    EXPECT_LT(unlock, xp);

    const SaveRecords stored = Stored();
    std::vector<int> board(kBoardSlots, -1);
    board[1] = 4;
    EXPECT_EQ(StoredBoard(stored), board);
    EXPECT_EQ(stored.playerData.playerUnlockedCarIndex, 4);
    EXPECT_EQ(stored.playerData.playerXpCount, 40);
    EXPECT_EQ(stored.playerData.spinWheelCash, 600);
    EXPECT_TRUE(stored.upgradableItems.carItems[4].isUnlocked);

    // From the next interval on the new car earns its model's income.
    const int64_t before = DataManager::playerData.money;
    g.slots[1]->timer = 0;
    Play(1.52);
    EXPECT_EQ(DataManager::playerData.money - before, TestCashReward(4));
}

TEST_F(SlotTest, AMergeBelowTheBestModelLeavesTheUnlockedModelAlone) {
    DataManager::playerData.playerUnlockedCarIndex = 6;
    SetBoard({2, 2});
    Garage g = BuildGarage();
    Drag(g.slots[0], g.slots[1]);
    Play(0.6);
    EXPECT_EQ(ModelIn(g.slots[1]), 3);
    EXPECT_EQ(DataManager::playerData.playerUnlockedCarIndex, 6);
    EXPECT_EQ(DataManager::playerData.playerXpCount, 30);
    EXPECT_EQ(DataManager::playerData.spinWheelCash, 400);
    EXPECT_FALSE(g.manager->canShowCarUnlockedPopup);
}

TEST_F(SlotTest, DropsMoveSwapReturnOrDeleteTheCar) {
    enum class Target { Slot, Nothing, Bin };
    struct Case {
        const char* what;
        std::vector<int> board;
        Target target;
        int to;  // slot index for Target::Slot
        std::vector<int> expected;
        const char* logLine;
    };
    const Case cases[] = {
        {"onto an empty slot", {2, -1, -1, -1}, Target::Slot, 2, {-1, -1, 2, -1}, "Slot - Dragged Item Item Name - Slot2"},
        {"back onto its own slot", {2, 5, -1, -1}, Target::Slot, 0, {2, 5, -1, -1}, "Slot - Dragged Item Item Name - Slot0"},
        {"onto nothing", {2, 5, -1, -1}, Target::Nothing, 0, {2, 5, -1, -1}, nullptr},
        {"onto a car of another model", {2, 5, -1, -1}, Target::Slot, 1, {5, 2, -1, -1}, "Slot - Swap Two Items"},
        {"onto the bin", {2, 5, -1, -1}, Target::Bin, 0, {-1, 5, -1, -1}, "Slot - Item Deleted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshLaunch();
        SetBoard(c.board);
        Garage g = BuildGarage();
        std::vector<Item*> tokensBefore;
        for (int i = 0; i < 4; ++i) tokensBefore.push_back(g.slots[static_cast<size_t>(i)]->item);
        const int64_t money = DataManager::playerData.money;
        engine::LogCapture log;

        const engine::Vec2 from = Centre(g.slots[0]->gameObject());
        engine::Vec2 to{540, 1850};  // below the board, over no widget
        if (c.target == Target::Slot) to = Centre(g.slots[static_cast<size_t>(c.to)]->gameObject());
        if (c.target == Target::Bin) to = Centre(g.bin->gameObject());
        // Away first, so that a drop back on the own slot is a drag too.
        BeginDrag(from, Centre(g.slots[3]->gameObject()));
        EXPECT_EQ(g.manager->deleteRecycleBin->sprite(), g.database->openBin);
        EXPECT_EQ(RecordOf(0), -1);  // the source is empty as soon as the drag starts
        Pointer(engine::PointerPhase::Move, to);
        Release(to);
        Play(0.3);  // the punch of a swapped token is over

        for (int i = 0; i < 4; ++i) EXPECT_EQ(RecordOf(i), c.expected[static_cast<size_t>(i)]) << "slot " << i;
        ExpectBoardMatchesRecord(g);
        for (int i = 0; i < 4; ++i)
            if (g.slots[static_cast<size_t>(i)]->item) ExpectAtRest(g.slots[static_cast<size_t>(i)]);
        if (c.target == Target::Slot && c.to == 1) {
            // A swap exchanges the models; the tokens stay where they were.
            EXPECT_EQ(g.slots[0]->item, tokensBefore[0]);
            EXPECT_EQ(g.slots[1]->item, tokensBefore[1]);
        }
        EXPECT_EQ(g.manager->deleteRecycleBin->sprite(), g.database->closedBin);
        EXPECT_EQ(DataManager::playerData.money, money);  // a deleted car is not refunded
        if (c.logLine) {
            EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
        }
        EXPECT_FALSE(log.Contains("Merge Two Items"));
    }
}

TEST_F(SlotTest, TheMergeOfTwoLastModelCarsIsRefusedAndTheCarGoesBack) {
    DataManager::playerData.playerUnlockedCarIndex = kCarModelCount - 1;
    SetBoard({39, 39});
    Garage g = BuildGarage();
    Item* source = g.slots[0]->item;
    engine::LogCapture log;

    Drag(g.slots[0], g.slots[1]);
    Play(1.0);

    EXPECT_TRUE(log.Contains("Slot - User Unlocked the last car Game End"));
    EXPECT_FALSE(log.Contains("Merge Two Items"));
    EXPECT_EQ(g.slots[0]->item, source);
    ExpectAtRest(g.slots[0]);
    ExpectAtRest(g.slots[1]);
    EXPECT_EQ(ModelIn(g.slots[0]), 39);
    EXPECT_EQ(ModelIn(g.slots[1]), 39);
    EXPECT_EQ(RecordOf(0), 39);
    EXPECT_EQ(RecordOf(1), 39);
    EXPECT_EQ(DataManager::playerData.playerUnlockedCarIndex, 39);
    EXPECT_EQ(DataManager::playerData.playerXpCount, 0);
    EXPECT_EQ(DataManager::playerData.spinWheelCash, 0);
    EXPECT_FALSE(g.mergePanel->gameObject()->activeSelf());
}

// While a merge runs its half second, its slot takes no drop: a car of another model would be
// raised with it (any car for the price of a cheap pair), one of the same model would merge twice.
TEST_F(SlotTest, DropsOnARunningMergeAreRefusedAndTheCarGoesBack) {
    struct Case {
        const char* what;
        int dropped;
    };
    const Case cases[] = {{"another model", 7}, {"the same model", 2}, {"the last model", 39}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshLaunch();
        DataManager::playerData.playerUnlockedCarIndex = 9;
        SetBoard({2, 2, c.dropped});
        Garage g = BuildGarage();
        Drag(g.slots[0], g.slots[1]);  // merge: slot 1 hides its model-2 car for half a second
        engine::LogCapture log;
        Drag(g.slots[2], g.slots[1]);
        EXPECT_FALSE(log.Contains("Slot - Swap Two Items"));
        EXPECT_FALSE(log.Contains("Slot -  Merge Two Items"));
        EXPECT_EQ(ModelIn(g.slots[2]), c.dropped);
        ExpectAtRest(g.slots[2]);
        EXPECT_EQ(RecordOf(2), c.dropped);
        Play(0.6);
        EXPECT_EQ(ModelIn(g.slots[1]), 3);
        EXPECT_EQ(ModelIn(g.slots[2]), c.dropped);
        EXPECT_EQ(DataManager::playerData.playerXpCount, 30);  // one merge of model 2
        EXPECT_EQ(DataManager::playerData.spinWheelCash, 400);
        ExpectBoardMatchesRecord(g);
        // Once the merge is done the slot takes drops again (a swap with the model-3 car).
        Drag(g.slots[2], g.slots[1]);
        EXPECT_EQ(ModelIn(g.slots[1]), c.dropped);
        EXPECT_EQ(ModelIn(g.slots[2]), 3);
    }
}

TEST_F(SlotTest, ACarEarnsItsIncomeEveryIntervalAndTheExcessIsDropped) {
    struct Case {
        const char* what;
        int64_t startMoney;
        bool doubleCash;
        std::vector<int64_t> expectedMoney;  // after ticks 1, 2, 3
        const char* text;
    };
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    const Case cases[] = {
        {"normal income", 0, false, {30, 60, 90}, "+30"},
        {"during a double-cash period", 0, true, {60, 120, 180}, "+60"},
        {"at the 64-bit limit", kMax - 40, false, {kMax - 10, kMax, kMax}, "+30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshLaunch();
        SetBoard({2});
        DataManager::playerData.money = c.startMoney;
        Garage g = BuildGarage();
        if (c.doubleCash) g.cash->SetCoinsMultiplyReward(true, 2);
        g.slots[0]->timer = 0;
        // Frames of 9/32 s: 6 frames pass 1.5 s with 0.1875 s to spare. Dropping the spare, the
        // ticks come every 6th frame; carrying it would bring the second one a frame early.
        std::vector<int> tickFrames;
        std::vector<int64_t> moneyAtTicks;
        for (int frame = 1; frame <= 18; ++frame) {
            engine_->Frame(9.0f / 32.0f);
            if (g.slots[0]->timer == 0.0f) {  // only a tick brings the timer back to zero
                tickFrames.push_back(frame);
                moneyAtTicks.push_back(DataManager::playerData.money);
            }
            if (frame == 6) {
                EXPECT_TRUE(g.slots[0]->slotCashText->gameObject()->activeSelf());
                EXPECT_EQ(g.slots[0]->slotCashText->text(), c.text);
                EXPECT_EQ(Stored().playerData.money, DataManager::playerData.money);
            }
            if (frame == 8) {
                // The rising text is done after half a second: hidden, back at its place.
                EXPECT_FALSE(g.slots[0]->slotCashText->gameObject()->activeSelf());
                EXPECT_EQ(g.slots[0]->slotCashText->transform()->localPosition(), (engine::Vec3{0, 0, 0}));
            }
        }
        EXPECT_EQ(tickFrames, (std::vector<int>{6, 12, 18}));
        EXPECT_EQ(moneyAtTicks, c.expectedMoney);
    }
}

TEST_F(SlotTest, AnEmptiedSlotStartsItsIntervalAgain) {
    SetBoard({1, -1, -1, -1});
    Garage g = BuildGarage();
    g.slots[0]->timer = 1.4f;
    Drag(g.slots[0], g.slots[2]);
    EXPECT_EQ(g.slots[0]->timer, 0.0f);
    EXPECT_FALSE(g.slots[0]->canGenerateCash);
    EXPECT_TRUE(g.slots[2]->canGenerateCash);
    EXPECT_FALSE(g.slots[0]->slotCircleObject->activeSelf());
    EXPECT_TRUE(g.slots[2]->slotCircleObject->activeSelf());
    EXPECT_EQ(g.slots[2]->carLevelNumber->text(), "2");
}

TEST_F(SlotTest, TheWheelPotStopsAtThe64BitLimit) {
    DataManager::playerData.playerUnlockedCarIndex = 9;
    DataManager::playerData.spinWheelCash = std::numeric_limits<int64_t>::max() - 100;
    SetBoard({7, 7});
    Garage g = BuildGarage();
    Drag(g.slots[0], g.slots[1]);
    EXPECT_EQ(DataManager::playerData.spinWheelCash, std::numeric_limits<int64_t>::max());
    Play(0.6);
    EXPECT_EQ(ModelIn(g.slots[1]), 8);
}

TEST_F(SlotTest, AMergeCutShortByAQuitKeepsTheMergedCar) {
    DataManager::playerData.playerUnlockedCarIndex = 5;
    SetBoard({3, 3});
    Garage g = BuildGarage();
    Drag(g.slots[0], g.slots[1]);
    ASSERT_FALSE(g.slots[1]->item->gameObject()->activeSelf());
    Relaunch();  // within the half second
    std::vector<int> board(kBoardSlots, -1);
    board[1] = 4;
    EXPECT_EQ(StoredBoard(Stored()), board);
    Garage again = BuildGarage();
    EXPECT_EQ(ModelIn(again.slots[1]), 4);
    EXPECT_EQ(ModelIn(again.slots[0]), -1);
}

// A quit in the half second of a merge of the best model: the file gets the whole merge, the new
// model unlocked, its experience and a level it reaches, paid; later merges go on from there.
TEST_F(SlotTest, AQuitInAMergesHalfSecondKeepsTheWholeMerge) {
    struct Case {
        const char* what;
        int64_t xpBefore;
        int32_t levelAfter;
        int64_t xpAfter;
        int64_t moneyAfter;  // 1000 before, 510 from the row of stored level 1
        int64_t gemsAfter;
        int32_t ownedSlotsAfter;
    };
    const Case cases[] = {
        {"no level reached", 0, 0, 40, 1000, 0, 4},
        {"a level reached", 35, 1, 35, 1510, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshLaunch();
        DataManager::playerData.playerUnlockedCarIndex = 3;
        DataManager::playerData.playerXpCount = c.xpBefore;
        DataManager::playerData.money = 1000;
        SetBoard({3, 3});
        Garage g = BuildGarage();
        Drag(g.slots[0], g.slots[1]);
        ASSERT_FALSE(g.slots[1]->item->gameObject()->activeSelf());
        Relaunch();  // within the half second

        const SaveRecords stored = Stored();
        std::vector<int> board(kBoardSlots, -1);
        board[1] = 4;
        EXPECT_EQ(StoredBoard(stored), board);
        EXPECT_EQ(stored.playerData.playerUnlockedCarIndex, 4);
        ASSERT_GT(stored.upgradableItems.carItems.size(), 4u);
        EXPECT_TRUE(stored.upgradableItems.carItems[4].isUnlocked);
        EXPECT_EQ(stored.playerData.playerLevel, c.levelAfter);
        EXPECT_EQ(stored.playerData.playerXpCount, c.xpAfter);
        EXPECT_EQ(stored.playerData.money, c.moneyAfter);
        EXPECT_EQ(stored.playerData.gems, c.gemsAfter);
        EXPECT_EQ(stored.playerData.playerOwnedSlots, c.ownedSlotsAfter);
        EXPECT_EQ(stored.playerData.spinWheelCash, 600);

        // The merged car is the best model: merging two of them raises it again.
        Garage again = BuildGarage();
        again.manager->GenerateItemInSlot(4);
        ASSERT_EQ(ModelIn(again.slots[0]), 4);
        Drag(again.slots[0], again.slots[1]);
        Play(0.6);
        EXPECT_EQ(ModelIn(again.slots[1]), 5);
        EXPECT_EQ(DataManager::playerData.playerUnlockedCarIndex, 5);
    }
}
