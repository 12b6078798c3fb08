/*
 * Pins the car table and the two getters that read from it. The first test compares chosen rows
 * exactly, then checks the step between neighbouring rows, which covers the rows in between. The
 * second sets the unlocked index in the shared player data and expects the getters to answer from
 * the row with that index.
 */
#include "game/state/CarData.h"

#include <gtest/gtest.h>

#include "game/state/DataManager.h"

TEST(CarDataTest, EveryModelHasItsSpeedAndAccelerationRow) {
    ASSERT_EQ(CarData::carData.size(), 40u);
    struct Row {
        int model;
        float speed;
        float acceleration;
    };
    // Acceleration skips 0.20: from 0.18 at model 4 straight to 0.22 at model 5.
    for (const Row r : {Row{0, 0.20f, 0.10f}, Row{4, 0.28f, 0.18f}, Row{5, 0.30f, 0.22f}, Row{6, 0.32f, 0.24f},
                        Row{20, 0.60f, 0.52f}, Row{39, 0.98f, 0.90f}}) {
        const CarSpecsData& specs = CarData::carData.at(r.model);
        EXPECT_EQ(specs.carSpeed, r.speed) << r.model;
        EXPECT_EQ(specs.carAccelation, r.acceleration) << r.model;
    }
    for (int i = 1; i < 40; ++i) {
        // Subtracting two floats leaves a rounding error, so the step of 0.02 is compared with a
        // tolerance, unlike the exact rows above.
        EXPECT_NEAR(CarData::carData.at(i).carSpeed - CarData::carData.at(i - 1).carSpeed, 0.02f, 1e-5f) << i;
        if (i != 5) {
            EXPECT_NEAR(CarData::carData.at(i).carAccelation - CarData::carData.at(i - 1).carAccelation, 0.02f, 1e-5f)
                << i;
        }
    }
}

TEST(CarDataTest, TheGettersDescribeTheBestUnlockedModel) {
    // The player data is static and outlives this test, so it is put back at the end. The checks
    // are EXPECT, not ASSERT, so a mismatch does not skip the restore.
    const PlayerData saved = DataManager::playerData;
    struct Case {
        int unlocked;
        float speed;
        float acceleration;
    };
    for (const Case c : {Case{0, 0.20f, 0.10f}, Case{5, 0.30f, 0.22f}, Case{39, 0.98f, 0.90f}}) {
        DataManager::playerData.playerUnlockedCarIndex = c.unlocked;
        EXPECT_EQ(CarData::GetCarSpeed(), c.speed) << c.unlocked;
        EXPECT_EQ(CarData::GetCarAccelaration(), c.acceleration) << c.unlocked;
    }
    DataManager::playerData = saved;
}
