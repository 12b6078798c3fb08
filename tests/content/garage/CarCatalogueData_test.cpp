/*
 * Checks the car catalogue against the rest of the garage: its row order, the growth of prices and
 * incomes, the two lists built from it and the figures that must agree with CarData. Every test
 * reads the entries afresh and shares no state with the others, so their order does not matter. A
 * row's position serves as the model number throughout, and the first test pins carIndex to it.
 */
#include "content/garage/CarCatalogueData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "game/garage/CarPanel_C.h"
#include "game/progression/XpData.h"
#include "game/progression/XpRewardData.h"
#include "game/state/CarData.h"
#include "game/state/GarageRules.h"

namespace content {
namespace {

TEST(CarCatalogueData, OneEntryPerModelInModelOrderWithUniqueNamesAndOnlyModelZeroUnlocked) {
    const auto cars = CarCatalogueData::Entries();
    ASSERT_EQ(cars.size(), 40u);
    std::set<std::string> names;
    for (size_t i = 0; i < cars.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cars[i].carIndex, static_cast<int32_t>(i));
        EXPECT_FALSE(cars[i].carName.empty());
        // The insert reports false for a name already in the set, so a duplicate fails at its
        // later row and prints the name.
        EXPECT_TRUE(names.insert(std::string(cars[i].carName)).second) << cars[i].carName;
        EXPECT_EQ(cars[i].isUnlocked, i == 0);
    }
}

TEST(CarCatalogueData, PricesAndIncomesRiseWithTheModelAndTheFirstPurchaseFitsIn64Bits) {
    const auto cars = CarCatalogueData::Entries();
    const auto& steps = CarPanel_C::carPriceMultiplier;
    // Held as 64 bits for the limit check below, which subtracts from the largest int64_t instead
    // of adding to the price, because the sum itself could overflow.
    const int64_t maxLevel = GarageRules::kMaxStoredLevel;
    for (size_t i = 0; i < cars.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(cars[i].carPrice, 0);
        EXPECT_GT(cars[i].carCashreward, 0);
        // Row 0 has no row before it, and i - 1 would wrap around there.
        if (i > 0) {
            EXPECT_GT(cars[i].carPrice, cars[i - 1].carPrice);
            EXPECT_GT(cars[i].carCashreward, cars[i - 1].carCashreward);
        }
        // The price after one coin purchase at the highest level.
        EXPECT_LE(cars[i].carPrice, std::numeric_limits<int64_t>::max() - steps[i] - maxLevel);
    }
}

TEST(CarCatalogueData, CarItemsAndIncomeListsCarryTheTable) {
    const auto cars = CarCatalogueData::Entries();
    const auto items = CarCatalogueData::CarItems();
    const auto income = CarCatalogueData::CarCashreward();
    // These sizes must match before the loop, which indexes both lists by the catalogue's rows.
    ASSERT_EQ(items.size(), cars.size());
    ASSERT_EQ(income.size(), cars.size());
    for (size_t i = 0; i < cars.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].carIndex, static_cast<int32_t>(i));
        EXPECT_EQ(items[i].carName, std::string(cars[i].carName));
        EXPECT_EQ(items[i].carPrice, cars[i].carPrice);
        EXPECT_EQ(items[i].isUnlocked, cars[i].isUnlocked);
        EXPECT_EQ(items[i].carSpec, cars[i].carSpec);
        EXPECT_EQ(income[i], cars[i].carCashreward);
    }
}

TEST(CarCatalogueData, PerformanceFiguresFollowTheGaragesBars) {
    const auto cars = CarCatalogueData::Entries();
    for (size_t i = 0; i < cars.size(); ++i) {
        SCOPED_TRACE(i);
        const CarSpecsData& bars = CarData::carData.at(static_cast<int32_t>(i));
        // Bars are scaled by 100 and rounded to the nearest whole number, so a bar of 0.456 needs
        // a speed of 46.
        EXPECT_EQ(cars[i].carSpec.speed, std::lround(bars.carSpeed * 100));
        EXPECT_EQ(cars[i].carSpec.accelaration, std::lround(bars.carAccelation * 100));
        EXPECT_EQ(cars[i].carSpec.carLevel, static_cast<int32_t>(i) + 1);
    }
}

}  // namespace
}  // namespace content
