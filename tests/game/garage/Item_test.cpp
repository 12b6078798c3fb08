/*
 * Plays drags, taps, pauses and restarts on the garage board and compares three views of it: the
 * item in a slot, the running record (RecordOf) and the board in the save (StoredBoard). The board
 * is set before the garage is built, because the slots are filled from it. A lifted car leaves the
 * record at once, but a pause or a shutdown still writes it to the save in the slot it came from.
 * The drag tests check that this difference neither loses the car nor leaves a second one behind.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BoardTestSupport.h"
#include "engine/Log.h"

using namespace board_test;

namespace {

class ItemTest : public BoardTest {};

// Slots that are not listed stay -1, which means empty: BoardOf({-1, 6}) has model 6 in slot 1 and
// nothing else. The list must not be longer than kBoardSlots, since the writes are not range
// checked.
std::vector<int> BoardOf(std::initializer_list<int> first) {
    std::vector<int> board(kBoardSlots, -1);
    size_t i = 0;
    for (int m : first) board[i++] = m;
    return board;
}

}  // namespace

TEST_F(ItemTest, AClosedGiftCannotBeDraggedEarnsNothingAndOpensOnATap) {
    SetBoard({});
    Garage g = BuildGarage();
    // The model has to be chosen before the reward call, which puts it in the first slot of the
    // empty board. Record and save hold model 2 from then on, although the slot still shows the
    // box.
    g.manager->rewardedCarId = 2;
    g.manager->RewardUserFreeCarOnVideoAdCompleted();
    Item* gift = g.slots[0]->item;
    ASSERT_NE(gift, nullptr);
    EXPECT_TRUE(gift->isGeneratedFromGift);
    EXPECT_EQ(gift->itemImage->sprite(), g.database->giftBox);
    EXPECT_FALSE(g.slots[0]->slotCircleObject->activeSelf());
    EXPECT_EQ(RecordOf(0), 2);
    EXPECT_EQ(StoredBoard(Stored())[0], 2);

    // No cash while closed.
    Play(3.2);
    // An open car would have paid by now: after the tap below, 1.6 s are enough for a payout.
    EXPECT_EQ(DataManager::playerData.money, 0);

    // The drag gesture is ignored: the gift stays, nothing is dropped on the other slot.
    engine::LogCapture log;
    const engine::Vec3 place = gift->transform()->position();
    BeginDrag(Centre(g.slots[0]->gameObject()), Centre(g.slots[1]->gameObject()));
    EXPECT_FALSE(gift->isDragging());
    EXPECT_EQ(gift->transform()->position(), place);
    EXPECT_EQ(RecordOf(0), 2);
    Release(Centre(g.slots[1]->gameObject()));
    EXPECT_FALSE(log.Contains("Slot - Dragged Item"));
    EXPECT_EQ(g.slots[0]->item, gift);
    EXPECT_EQ(gift->transform()->parent(), g.slots[0]->transform());
    EXPECT_EQ(g.slots[1]->currentSlotState, Slot::SlotStates::EMPTY);
    EXPECT_EQ(RecordOf(1), -1);

    // A tap opens it; from the next full interval on it earns.
    Tap(Centre(g.slots[0]->gameObject()));
    EXPECT_FALSE(gift->isGeneratedFromGift);
    EXPECT_EQ(gift->itemImage->sprite(), g.database->items[2]);
    EXPECT_TRUE(g.slots[0]->slotCircleObject->activeSelf());
    // The first payout must fall between 1.4 and 1.6 s after the tap. The time spent closed does
    // not count towards it, or money would arrive earlier.
    Play(1.4);
    EXPECT_EQ(DataManager::playerData.money, 0);
    Play(0.2);
    EXPECT_EQ(DataManager::playerData.money, TestCashReward(2));

    // Tapping an opened car does nothing.
    Tap(Centre(g.slots[0]->gameObject()));
    EXPECT_EQ(gift->itemImage->sprite(), g.database->items[2]);
}

TEST_F(ItemTest, ACarDraggedWhenTheAppGoesAwayStaysInTheSaveAndIsNotDuplicated) {
    SetBoard({4, 6});
    Garage g = BuildGarage();
    BeginDrag(Centre(g.slots[0]->gameObject()), Centre(g.slots[2]->gameObject()));
    ASSERT_TRUE(g.slots[0]->item == nullptr);
    EXPECT_EQ(RecordOf(0), -1);

    engine::LogCapture log;
    // The pause writes the car back to slot 0 of the save only. The running record is still -1
    // there, because the car is still in the air.
    engine_->SetPaused(true);
    EXPECT_EQ(StoredBoard(Stored()), BoardOf({4, 6}));
    EXPECT_TRUE(log.Contains("Item - Dragged car of model 4 kept in the save in slot 0"));

    // Back in the game the drag goes on; the bin takes the car, and the save loses it with it.
    engine_->SetPaused(false);
    EXPECT_EQ(RecordOf(0), -1);
    // Resuming saves again without the car. If the entry written at the pause stayed, a car
    // dropped in the bin would come back at the next start.
    EXPECT_EQ(StoredBoard(Stored()), BoardOf({-1, 6}));
    Release(Centre(g.bin->gameObject()));
    EXPECT_EQ(RecordOf(0), -1);

    Relaunch();
    Garage again = BuildGarage();
    EXPECT_EQ(ModelIn(again.slots[0]), -1);
    EXPECT_EQ(ModelIn(again.slots[1]), 6);
}

TEST_F(ItemTest, ACarDraggedWhenTheGameIsClosedComesBackAtTheNextStart) {
    struct Case {
        const char* what;
        bool pausedFirst;
    };
    // In the second case the pause has already put the car in the save, so closing must neither
    // drop it nor add another.
    for (const Case c : {Case{"closed during the drag", false}, Case{"paused, then closed", true}}) {
        SCOPED_TRACE(c.what);
        FreshLaunch();
        SetBoard({4, 6});
        Garage g = BuildGarage();
        BeginDrag(Centre(g.slots[0]->gameObject()), Centre(g.slots[3]->gameObject()));
        ASSERT_EQ(RecordOf(0), -1);
        if (c.pausedFirst) engine_->SetPaused(true);

        Relaunch();  // the process ends with the car in the air
        EXPECT_EQ(StoredBoard(Stored()), BoardOf({4, 6}));
        Garage again = BuildGarage();
        EXPECT_EQ(ModelIn(again.slots[0]), 4);
        EXPECT_EQ(ModelIn(again.slots[1]), 6);
        // The car returns to slot 0, where the drag began, and not to slot 3, over which it was
        // held.
        EXPECT_EQ(ModelIn(again.slots[3]), -1);
    }
}

TEST_F(ItemTest, ACarDroppedAfterAPauseLandsWhereItWasDropped) {
    SetBoard({4, 6});
    Garage g = BuildGarage();
    BeginDrag(Centre(g.slots[0]->gameObject()), Centre(g.slots[2]->gameObject()));
    engine_->SetPaused(true);
    engine_->SetPaused(false);
    Release(Centre(g.slots[2]->gameObject()));
    EXPECT_EQ(ModelIn(g.slots[2]), 4);
    // The entry kept for slot 0 during the pause must not come back with the drop, or model 4
    // would stand in both slot 0 and slot 2.
    EXPECT_EQ(RecordOf(0), -1);
    EXPECT_EQ(RecordOf(2), 4);
    Play(1.6);  // the next save (a cash tick) carries the move
    EXPECT_EQ(StoredBoard(Stored()), BoardOf({-1, 6, 4}));
}
