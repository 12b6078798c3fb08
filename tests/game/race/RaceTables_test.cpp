/*
 * Checks the race's fixed tables: speeds per key, race set-ups, and the starting grid with its
 * line-ups. Each test reads a table through its accessor and needs no engine or scene. Some checks
 * pin single stored values, others test a rule over whole rows, so an edit to a table can break
 * either kind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <vector>

#include "game/race/GamePlayDataHolder.h"
#include "game/race/RaceGrid.h"
#include "game/race/SpeedData.h"

namespace {

std::vector<float> Row(int key) { return SpeedData::GetAiCarSpeed(key).aiCarSpeeds; }

TEST(SpeedDataTest, RowsAsListedIncludingTheStoredExceptions) {
    struct Case {
        int key;
        std::vector<float> speeds;
    };
    // Compared exactly, without tolerance. Key 10 drops from 56.9 to 56.2 and key 31 from 66 to
    // 65.3; these dips are expected values and must stay.
    const Case cases[] = {
        {0, {45, 45.5f, 46, 46.3f, 46.6f, 46.9f, 47.2f, 47.5f, 48, 48.4f, 48.8f, 49.1f, 49.6f, 50}},
        {10, {55, 55.5f, 56, 56.3f, 56.6f, 56.9f, 56.2f, 57.5f, 58, 58.4f, 58.8f, 59.1f, 59.6f, 60}},
        {11, {56, 56.5f, 57, 57.3f, 57.6f, 57.9f, 57.2f, 58.5f, 59, 59.4f, 59.8f, 60.1f, 60.6f, 61}},
        {31, {65, 65.5f, 66, 65.3f, 66.6f, 66.9f, 67.2f, 67.5f, 68, 68.4f, 68.8f, 69.1f, 69.6f, 70}},
        {39, {69, 69.5f, 70, 70.3f, 70.6f, 70.9f, 71.2f, 71.5f, 72, 72.4f, 72.8f, 73.1f, 73.6f, 74}},
    };
    for (const Case& c : cases) EXPECT_EQ(Row(c.key), c.speeds) << "key " << c.key;
}

TEST(SpeedDataTest, SharedBasesAndTheDipsThatBreakTheOrder) {
    EXPECT_EQ(Row(12), Row(11));
    for (int k = 17; k <= 21; ++k) EXPECT_EQ(Row(k), Row(16)) << k;
    EXPECT_LT(Row(10)[6], Row(10)[5]);
    EXPECT_LT(Row(31)[3], Row(31)[2]);
    // Every other row rises from the back of the grid to the front.
    for (int k = 0; k < SpeedData::kKeyCount; ++k) {
        // Rows 10 and 11 dip at index 6, row 12 equals row 11, and row 31 dips at index 3.
        if (k == 10 || k == 11 || k == 12 || k == 31) continue;
        const auto r = Row(k);
        EXPECT_TRUE(std::is_sorted(r.begin(), r.end())) << k;
    }
    EXPECT_EQ(SpeedData::speedData().size(), 40u);
    // The valid keys are 0 to 39; the first key past either end throws instead of being clamped.
    EXPECT_THROW(SpeedData::GetAiCarSpeed(40), std::out_of_range);
    EXPECT_THROW(SpeedData::GetCarJumperSpeed(-1), std::out_of_range);
}

TEST(SpeedDataTest, JumperSpeeds) {
    EXPECT_EQ(SpeedData::GetCarJumperSpeed(0), 40.f);
    EXPECT_EQ(SpeedData::GetCarJumperSpeed(1), 40.f);
    EXPECT_EQ(SpeedData::GetCarJumperSpeed(21), 50.f);
    EXPECT_EQ(SpeedData::GetCarJumperSpeed(22), 51.f);
    EXPECT_EQ(SpeedData::GetCarJumperSpeed(33), 58.f);
    EXPECT_EQ(SpeedData::GetCarJumperSpeed(39), 61.5f);
    // Equal neighbours are allowed, as with keys 0 and 1, which both give 40.
    for (int k = 1; k < 40; ++k) EXPECT_GE(SpeedData::GetCarJumperSpeed(k), SpeedData::GetCarJumperSpeed(k - 1));
}

TEST(RaceSetupsTest, TenRowsEachFlagOncePerRaceAndShortNames) {
    const auto rows = GamePlayDataHolder::DefaultSetups();
    ASSERT_EQ(rows.size(), 10u);
    std::set<std::string> pool;
    for (const inGameData& r : rows) {
        ASSERT_EQ(r.countryCode.size(), 14u);
        ASSERT_EQ(r.name.size(), 14u);
        // Fourteen distinct values with minimum 0 and maximum 13 can only be 0 to 13, each used
        // once.
        EXPECT_EQ(std::set<int32_t>(r.countryCode.begin(), r.countryCode.end()).size(), 14u);
        EXPECT_EQ(*std::min_element(r.countryCode.begin(), r.countryCode.end()), 0);
        EXPECT_EQ(*std::max_element(r.countryCode.begin(), r.countryCode.end()), 13);
        for (const std::string& n : r.name) {
            EXPECT_FALSE(n.empty());
            EXPECT_LE(n.size(), 8u) << n;
            pool.insert(n);
        }
    }
    // The 10 rows hold 140 name slots, filled from just 30 different names, so names recur between
    // races.
    EXPECT_EQ(pool.size(), 30u);
    EXPECT_EQ(rows[0].countryCode[0], 6);
    EXPECT_EQ(rows[9].countryCode[13], 0);
}

TEST(RaceGridTest, GridColumnsAndLineUps) {
    const auto start = race_grid::StartPoints();
    const auto pos = race_grid::StartPositions();
    ASSERT_EQ(start.size(), 14u);
    ASSERT_EQ(pos.size(), 14u);
    EXPECT_FLOAT_EQ(start[0], 0.00424f);
    EXPECT_FLOAT_EQ(start[13], 0.0732f);
    EXPECT_LT(start[3], start[1]);  // not in grid order; used as stored
    EXPECT_FLOAT_EQ(pos[13].z, 55.4f);
    EXPECT_FLOAT_EQ(pos[4].x, -5.f);
    for (const auto& p : pos) EXPECT_EQ(p.y, 0.f);
    EXPECT_EQ(race_grid::Widths()[2], 5.f);
    EXPECT_EQ(race_grid::LaneCounts()[4], 7);
    EXPECT_EQ(race_grid::StartLanes()[12], 7);
    // A start lane may equal the lane count but not exceed it.
    for (size_t i = 0; i < 14; ++i)
        EXPECT_LE(race_grid::StartLanes()[i], race_grid::LaneCounts()[i]) << i;

    const auto lineUps = race_grid::LineUps();
    ASSERT_EQ(lineUps.size(), 21u);
    for (const auto& l : lineUps) {
        ASSERT_EQ(l.carIndex.size(), 14u);
        // kBodies is an exclusive upper bound for a body index.
        for (int32_t b : l.carIndex) EXPECT_TRUE(b >= 0 && b < race_grid::kBodies);
    }
    // A line-up may repeat a body: here 2 and 4 each fill two neighbouring places.
    const auto& row7 = lineUps[7].carIndex;
    EXPECT_EQ(row7[2], 2);
    EXPECT_EQ(row7[3], 2);
    EXPECT_EQ(row7[5], 4);
    EXPECT_EQ(row7[6], 4);
}

}  // namespace
