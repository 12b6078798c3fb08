#include "tools/economy/EconomyModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "tools/economy/EconomySimTool.h"

namespace tools {

using content::CarCatalogueData;
namespace {

constexpr int64_t kSecond = 1000, kMinute = 60 * kSecond, kHour = 60 * kMinute;

std::vector<CarCatalogueData::Entry> Cars() {
    return {CarCatalogueData::Entries().begin(), CarCatalogueData::Entries().end()};
}

EconomyModel::Options Seed(uint64_t seed) {
    EconomyModel::Options o;
    o.seed = seed;
    return o;
}

// The design targets, for several seeds: a retune that breaks them fails here.
TEST(EconomyModel, MeetsTheTargetsWithTheConfiguredCars) {
    for (uint64_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        EconomyModel m(Seed(seed));
        m.RunUntil(3 * kHour);
        EXPECT_GE(m.LevelReachedMs(1), 0);
        EXPECT_LE(m.LevelReachedMs(1), EconomySimTool::kFirstLevelUpWithinMs);
        EXPECT_GE(m.ModelReachedMs(5), 0);
        EXPECT_LE(m.ModelReachedMs(5), EconomySimTool::kModel5WithinMs);
        EXPECT_GE(m.ModelReachedMs(10), 0);
        EXPECT_LE(m.ModelReachedMs(10), EconomySimTool::kModel10WithinMs);
        EXPECT_FALSE(m.overflow().Any()) << m.overflow().Describe();
        // Steady progress: no model takes longer than the whole game before it, plus two minutes.
        for (int32_t k = 1; k <= m.UnlockedModel(); ++k)
            EXPECT_LE(m.ModelReachedMs(k) - m.ModelReachedMs(k - 1), m.ModelReachedMs(k - 1) + 2 * kMinute) << k;
    }
}

TEST(EconomyModel, NothingOverflowsInAThousandHours) {
    EconomyModel m;
    m.RunUntil(1000 * kHour);
    EXPECT_FALSE(m.overflow().Any()) << m.overflow().Describe() << " at " << m.overflow().firstAtMs;
    EXPECT_GT(m.UnlockedModel(), 20);
    EXPECT_GE(m.Money(), 0);
}

TEST(EconomyModel, SameSeedSameGameOtherSeedOtherOffers) {
    EconomyModel a(Seed(7)), b(Seed(7)), c(Seed(8));
    for (EconomyModel* m : {&a, &b, &c}) m->RunUntil(2 * kHour);
    for (int32_t k = 0; k <= a.UnlockedModel(); ++k) EXPECT_EQ(a.ModelReachedMs(k), b.ModelReachedMs(k)) << k;
    EXPECT_EQ(a.Money(), b.Money());
    EXPECT_EQ(a.Board(), b.Board());
    EXPECT_NE(a.ModelReachedMs(10), c.ModelReachedMs(10));
}

TEST(EconomyModel, SkippingIdleTicksChangesNothing) {
    EconomyModel::Options slow = Seed(5);
    slow.skipIdleTicks = false;
    EconomyModel fast(Seed(5)), reference(slow);
    for (int64_t t = 7 * kMinute + 123; t <= 4 * kHour; t += 37 * kMinute) {
        fast.RunUntil(t);
        reference.RunUntil(t);
        ASSERT_EQ(fast.Money(), reference.Money()) << t;
        ASSERT_EQ(fast.Board(), reference.Board()) << t;
        ASSERT_EQ(fast.counters().purchases, reference.counters().purchases) << t;
        ASSERT_EQ(fast.counters().coinsEarned, reference.counters().coinsEarned) << t;
        ASSERT_EQ(fast.counters().moneyWaitMs, reference.counters().moneyWaitMs) << t;
    }
    for (int32_t k = 0; k <= reference.UnlockedModel(); ++k) EXPECT_EQ(fast.ModelReachedMs(k), reference.ModelReachedMs(k)) << k;
}

TEST(EconomyModel, OneCarTicksEveryOneAndAHalfSeconds) {
    auto cars = Cars();
    cars[0].carCashreward = 7;
    cars[0].carPrice = std::numeric_limits<int64_t>::max() / 2;  // never affordable: the first car stays alone
    EconomyModel m(EconomyModel::Options{}, cars);
    EXPECT_EQ(m.Board(), (std::vector<int32_t>{0, -1, -1, -1}));
    const std::pair<int64_t, int64_t> expected[] = {{1499, 0}, {1500, 7}, {2999, 7}, {3000, 14}, {15000, 70}};
    for (auto [at, money] : expected) {
        m.RunUntil(at);
        EXPECT_EQ(m.Money(), money) << at;
    }
}

TEST(EconomyModel, ACoinPurchaseRaisesThePriceByItsStepPlusTheLevelAndFillsTheWheelPot) {
    EconomyModel::Options o;
    o.pace.reactMs = 0;
    auto cars = Cars();
    cars[0].carPrice = 50;
    cars[0].carCashreward = 5;
    EconomyModel m(o, cars);
    // 50 coins after ten ticks of the first car; the purchase follows at once.
    m.RunUntil(15 * kSecond);
    EXPECT_EQ(m.counters().purchases, 1);
    EXPECT_EQ(m.Money(), 0);
    EXPECT_EQ(m.CarPrice(0), 50 + EconomyRules::CarPriceMultiplier()[0] + 0);
    EXPECT_EQ(m.SpinWheelCash(), 25);
    EXPECT_EQ(m.Board(), (std::vector<int32_t>{0, 0, -1, -1}));
}

TEST(EconomyModel, TheFirstLevelUpNeedsMoreExperienceThanTheRequirement) {
    // Merges give 10, 10, 20 (model 1) = 40 = the requirement, which is not enough: the fourth
    // merge raises the level, half a second after its drop.
    EconomyModel probe;
    probe.RunUntil(10 * kMinute);
    const int64_t at = probe.LevelReachedMs(1);
    ASSERT_GT(at, 0);
    EconomyModel m;
    m.RunUntil(at);
    EXPECT_EQ(m.StoredLevel(), 1);
    EXPECT_EQ(m.counters().merges, 4);
    m.RunUntil(at - kSecond);  // the clock never goes back
    EXPECT_EQ(m.NowMs(), at);
}

TEST(EconomyModel, LevelRewardsArePaidOnceEach) {
    EconomyModel m;
    m.RunUntil(3 * kHour);
    ASSERT_GE(m.StoredLevel(), 5);
    int64_t coins = 0, gems = 0;
    for (int32_t level = 1; level <= m.StoredLevel(); ++level) {
        coins += EconomyRules::LevelRewards()[static_cast<size_t>(level)].coinsReward;
        gems += EconomyRules::LevelRewards()[static_cast<size_t>(level)].gemsReward;
    }
    EXPECT_EQ(m.counters().levelRewardsMissed, 0);
    EXPECT_EQ(m.counters().coinsRewarded, coins);
    EXPECT_EQ(m.Gems(), gems);
    EXPECT_EQ(m.OwnedSlots(), EconomyRules::LevelRewards()[static_cast<size_t>(m.StoredLevel())].slotReward);
    EXPECT_EQ(static_cast<int32_t>(m.Board().size()), m.OwnedSlots());
}

TEST(EconomyModel, TheOfferComesFromTheModelsSoldForCoins) {
    EconomyModel m;
    for (int64_t t = kMinute; t <= 2 * kHour; t += kMinute) {
        m.RunUntil(t);
        const int32_t u = m.UnlockedModel();
        if (u < 5)
            EXPECT_EQ(m.OfferedModel(), 0) << t;
        else
            EXPECT_LE(m.OfferedModel(), u - 4) << t;
    }
}

TEST(EconomyModel, GiftsWaitForFreeSlotsAndAreOpenedBeforeTheyEarn) {
    auto cars = Cars();
    cars[0].carPrice = std::numeric_limits<int64_t>::max() / 2;  // no purchases: only the gifts arrive
    EconomyModel m(EconomyModel::Options{}, cars);
    m.GiveGifts(5);  // three free slots: three now, two after merges
    EXPECT_EQ(m.Board(), (std::vector<int32_t>{0, 0, 0, 0}));
    m.RunUntil(kMinute);
    // The player opened the gifts and merged: 1 + 5 model-0 cars make a model-2 and a model-1 car.
    EXPECT_EQ(m.counters().giftsOpened, 5);
    EXPECT_EQ(m.counters().merges, 4);
    EXPECT_EQ(m.UnlockedModel(), 2);
    std::vector<int32_t> board = m.Board();
    std::sort(board.begin(), board.end());
    // The fourth merge (experience 50 > 40) raised the level, which brought a fifth slot.
    EXPECT_EQ(board, (std::vector<int32_t>{-1, -1, -1, 1, 2}));
}

TEST(EconomyModel, AFullBoardWithoutPairsLosesItsWeakestCar) {
    // Incomes so high that money is never short: the board soon fills with odd cars.
    EconomyModel rich(EconomyModel::Options{}, [] {
        auto cars = Cars();
        for (auto& c : cars) c.carCashreward = 1'000'000'000'000LL;
        return cars;
    }());
    rich.RunUntil(kHour);
    EXPECT_GT(rich.counters().scrapped, 0);
    EXPECT_GE(rich.UnlockedModel(), 10);
}

TEST(EconomyModel, OverflowIsCaughtAndSaturates) {
    auto cars = Cars();
    for (auto& c : cars) c.carCashreward = std::numeric_limits<int64_t>::max() / 4 + 1;
    cars[0].carPrice = std::numeric_limits<int64_t>::max();
    EconomyModel m(EconomyModel::Options{}, cars);
    m.RunUntil(6 * kSecond);
    EXPECT_TRUE(m.overflow().money);
    EXPECT_EQ(m.overflow().firstAtMs, 6 * kSecond);  // the fourth tick
    EXPECT_EQ(m.Money(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(m.overflow().Describe(), "money");
}

TEST(EconomyModel, RefusesACarTableOfTheWrongSize) {
    auto cars = Cars();
    cars.pop_back();
    EXPECT_THROW(EconomyModel(EconomyModel::Options{}, cars), std::invalid_argument);
}

}  // namespace
}  // namespace tools

TEST(EconomyModelRewards, RewardsWithoutAdvertsAddToTheIncomeWithoutReplacingIt) {
    using tools::EconomyModel;
    EconomyModel::Options plainOptions;
    EconomyModel plain(plainOptions);
    EconomyModel::Options options;
    options.rewards.wheelFreeSpin = true;
    options.rewards.dailyWheel = true;
    options.rewards.lootBoxWaitMs = 30 * 60 * 1000;
    EconomyModel rewarded(options);
    constexpr int64_t kHours = 3LL * 3600 * 1000;
    plain.RunUntil(kHours);
    rewarded.RunUntil(kHours);
    const auto& c = rewarded.counters();
    EXPECT_EQ(c.wheelSpins, 1);
    EXPECT_EQ(c.dailyTurns, 1);  // one free turn a day
    EXPECT_EQ(c.lootBoxes, 6);   // one per half hour, taken while waiting for coins
    EXPECT_GT(c.rewardGems + c.rewardCars + c.rewardCoins, 0);
    EXPECT_EQ(plain.counters().lootBoxes, 0);
    EXPECT_EQ(plain.counters().rewardCoins, 0);
    // The garage's own income stays the main income, and no milestone comes later.
    EXPECT_LT(c.lootCoins * 10, c.coinsEarned);
    EXPECT_LE(rewarded.ModelReachedMs(10), plain.ModelReachedMs(10));
    EXPECT_FALSE(rewarded.overflow().Any());
}
