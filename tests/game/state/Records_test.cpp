/*
 * Checks the plain data that saves are made of: the values a new record starts with, the capacity
 * a RecordList reports as it grows, and the points where the saturating helpers clamp. The tests
 * are independent and touch no files. Capacity is tested as closely as content because it is
 * carried through the save file.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/state/CarItem.h"
#include "game/state/GameSettings.h"
#include "game/state/PlayerData.h"
#include "game/state/RecordList.h"
#include "game/state/Saturating.h"
#include "game/state/SlotData.h"
#include "game/state/UpgradableItems.h"

TEST(RecordsTest, FreshRecordsHaveTheirDefaults) {
    const PlayerData p;
    EXPECT_EQ(p.playerOwnedSlots, 4);
    EXPECT_TRUE(p.slotData.empty());
    EXPECT_EQ(p.slotData.capacity(), 0);
    EXPECT_EQ(p.playerLevel, 0);
    EXPECT_EQ(p.playerUnlockedCarIndex, 0);
    EXPECT_EQ(p.money, 0);
    EXPECT_EQ(p.gems, 0);
    EXPECT_EQ(p.playerSessionNumber, 0);
    EXPECT_FALSE(p.playerName.has_value());
    EXPECT_FALSE(p.isUserPlayedTutorial);

    EXPECT_EQ(SlotData{}.slotItemId, -1);  // empty, not model 0

    const GameSettings g;
    EXPECT_TRUE(g.isSoundOn);
    EXPECT_TRUE(g.isVibrationOn);

    const CarItem c;
    EXPECT_EQ(c.carIndex, 0);
    EXPECT_FALSE(c.carName.has_value());
    EXPECT_EQ(c.carPrice, 0);
    EXPECT_FALSE(c.isUnlocked);
    EXPECT_EQ(c.carSpec, CarSpecs{});
    EXPECT_TRUE(UpgradableItems{}.carItems.empty());
}

TEST(RecordsTest, AppendingGrowsTheCapacityFromFourByDoubling) {
    RecordList<SlotData> list;
    // The first append allocates four places. The fifth finds them full and doubles to 8, and the
    // ninth doubles again to 16.
    const int32_t expected[] = {4, 4, 4, 4, 8, 8, 8, 8, 16};
    for (int32_t want : expected) {
        list.push_back(SlotData{7});
        EXPECT_EQ(list.capacity(), want) << "after " << list.size() << " elements";
    }
}

TEST(RecordsTest, AListFromAFileKeepsItsCapacity) {
    RecordList<SlotData> list({SlotData{1}, SlotData{2}}, 5);
    EXPECT_EQ(list.capacity(), 5);
    // Two elements plus three fill the five places exactly. Only the sixth append grows the list,
    // doubling the given 5 to 10 instead of going back to the 4, 8, 16 series.
    for (int i = 0; i < 3; ++i) list.push_back(SlotData{});
    EXPECT_EQ(list.capacity(), 5);
    list.push_back(SlotData{});
    EXPECT_EQ(list.capacity(), 10);

    // A capacity below the size cannot be: it is raised to the size.
    EXPECT_EQ(RecordList<SlotData>({SlotData{}, SlotData{}}, 1).capacity(), 2);
}

TEST(RecordsTest, SaturatingArithmeticStopsAtTheLimits) {
    constexpr int64_t max64 = std::numeric_limits<int64_t>::max();
    constexpr int64_t min64 = std::numeric_limits<int64_t>::min();
    constexpr int32_t max32 = std::numeric_limits<int32_t>::max();
    constexpr int32_t min32 = std::numeric_limits<int32_t>::min();
    struct Case {
        int64_t a, b, add, sub, mul;
    };
    // Each row is a, b, then the expected a + b, a - b and a * b. For min64 and -1 the true
    // product is max64 + 1, so it clamps upward; for -2 and max64 the true difference is min64 -
    // 1, so it clamps downward.
    const Case cases64[] = {
        {5, 7, 12, -2, 35},
        {max64, 1, max64, max64 - 1, max64},
        {max64 - 3, 10, max64, max64 - 13, max64},
        {min64, -1, min64, min64 + 1, max64},
        {min64, 1, min64 + 1, min64, min64},
        {-2, max64, max64 - 2, min64, min64},
    };
    for (const Case& c : cases64) {
        EXPECT_EQ(SaturatingAdd(c.a, c.b), c.add) << c.a << " + " << c.b;
        EXPECT_EQ(SaturatingSub(c.a, c.b), c.sub) << c.a << " - " << c.b;
        EXPECT_EQ(SaturatingMul(c.a, c.b), c.mul) << c.a << " * " << c.b;
    }
    EXPECT_EQ(SaturatingIncrement(max32), max32);
    EXPECT_EQ(SaturatingIncrement(int32_t{41}), 42);
    EXPECT_EQ(SaturatingAdd(min32, int32_t{-5}), min32);
    EXPECT_EQ(SaturatingSub(max32, int32_t{-5}), max32);
    // The product, 4,900,000,000, would fit in 64 bits but is above the 32-bit limit of
    // 2,147,483,647, so clamping follows the argument type.
    EXPECT_EQ(SaturatingMul(int32_t{70000}, int32_t{70000}), max32);
}
