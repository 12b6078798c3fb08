/*
 * Checks how experience gains turn into levels: a gain is added to the working copies, raises the
 * level by at most one when the sum exceeds the current requirement, carries the excess over,
 * saves the record and notifies listeners. The fixture subscribes to the event and collects the
 * notifications in order, so a test calls StartAt, then UpdarePlayerXp, and compares the collected
 * tuples with the record in memory and the stored one. StartAt has to come before a gain, because
 * gains work on what Initialize loaded. The first test stands apart and checks only the tables.
 */
#include "game/progression/XpManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <numeric>
#include <tuple>
#include <vector>

#include "engine/Log.h"
#include "game/garage/ShopTestSupport.h"
#include "game/progression/XpData.h"
#include "game/progression/XpRewardData.h"
#include "game/state/DataManager.h"

namespace {

using Update = std::tuple<int, int64_t, int64_t, bool>;
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

class XpManagerTest : public shop_test::ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // The event is static and outlives a test, while the callback captures this fixture. The
        // subscription is therefore kept in id_ and has to be dropped in TearDown, or a later gain
        // would call into a destroyed object.
        id_ = XpManager::OnXpCountUpdated.Subscribe(
            [this](int level, int64_t xp, int64_t required, bool up) { updates.emplace_back(level, xp, required, up); });
    }
    void TearDown() override {
        id_.Reset();
        ShopTest::TearDown();
    }
    // The record at `level` with `xp`, loaded into the working copies as the garage does at start.
    static void StartAt(int level, int64_t xp) {
        // The record goes first and Initialize second; the other way round the manager would still
        // work with the values of an earlier start.
        DataManager::playerData.playerLevel = level;
        DataManager::playerData.playerXpCount = xp;
        XpManager::Initialize();
    }

    // One entry per notification, oldest first: level index, experience, that level's requirement,
    // and whether this gain raised the level.
    std::vector<Update> updates;

private:
    engine::Subscription id_;
};

TEST(XpTables, RequirementsDoubleFromLevelTenAndRewardRowsCoverEveryReachableLevel) {
    const auto& d = XpData::xpDifference;
    // The low requirements follow no single rule, so they are listed; the samples after them lie
    // on a doubling line: 30720 * 2^10 = 31457280 at index 20 and 30720 * 2^27 = 4123168604160 at
    // index 37.
    const std::vector<int64_t> first{40, 60, 120, 240, 480, 960, 1500, 2500, 4680, 15360};
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(d[i], first[i]) << i;
    EXPECT_EQ(d[10], 30720);
    EXPECT_EQ(d[20], 31457280);
    EXPECT_EQ(d[37], 4123168604160);
    // Passing the last level would take more than the sum of all requirements.
    EXPECT_EQ(std::accumulate(d.begin(), d.end(), int64_t{0}), 8246337203540);

    struct Row {
        int level;
        int64_t coins;
        int gems, slots, columns;
    };
    // The samples include coin amounts beyond 32 bits, such as 2840511855 at level 40, so the
    // coins must stay int64_t through the whole lookup.
    for (const Row& r : {Row{0, 510, 1, 5, 2}, Row{1, 510, 1, 5, 3}, Row{5, 8160, 3, 9, 3}, Row{6, 10608, 3, 10, 4},
                         Row{8, 17927, 4, 12, 4}, Row{37, 841633142, 10, 12, 4}, Row{40, 2840511855, 10, 12, 4},
                         Row{43, 9586727510, 10, 12, 4}}) {
        EXPECT_EQ(XpRewardData::GetRewardedCoins(r.level), r.coins) << r.level;
        EXPECT_EQ(XpRewardData::GetRewardedGems(r.level), r.gems) << r.level;
        EXPECT_EQ(XpRewardData::GetRewarderSlots(r.level), r.slots) << r.level;
        EXPECT_EQ(XpRewardData::GetSlotColumnCount(r.level), r.columns) << r.level;
    }
    EXPECT_EQ(XpRewardData::XpRewardDataDictionary().size(), 44u);
    // Owned slots grow by one per level up to the full board; columns 2, then 3, then 4.
    for (int level = 1; level <= 8; ++level) EXPECT_EQ(XpRewardData::GetRewarderSlots(level), level < 2 ? 5 : level + 4);
    for (int level = 1; level <= 43; ++level)
        EXPECT_EQ(XpRewardData::GetSlotColumnCount(level), level <= 5 ? 3 : 4) << level;
}

TEST_F(XpManagerTest, FifthModelZeroMergeLevelsUpWithTheExcessCarriedAndSaved) {
    // Has to exist before the gains, so that the line written by the last one is captured.
    engine::LogCapture log;
    StartAt(0, 0);
    // The fifth gain makes 50, which exceeds 40, so 10 is left at level index 1 and the reported
    // requirement is already the new level's 60.
    for (int merge = 0; merge < 5; ++merge) XpManager::UpdarePlayerXp(10);
    EXPECT_EQ(updates, (std::vector<Update>{{0, 10, 40, false},
                                            {0, 20, 40, false},
                                            {0, 30, 40, false},
                                            {0, 40, 40, false},  // equal to the requirement: no level
                                            {1, 10, 60, true}}));
    EXPECT_TRUE(XpManager::hasIncreasePlayerXpLevel);
    EXPECT_TRUE(log.Contains("XpManager - Player Xp Level - 1 Player Xp Count - 10 RequiredXp - 60"));
    const PlayerData stored = Stored().playerData;
    EXPECT_EQ(stored.playerLevel, 1);
    EXPECT_EQ(stored.playerXpCount, 10);
    // The displayed level is the stored index plus one, so index 1 reads as 2.
    EXPECT_EQ(XpManager::GetPlayerXpLevel(), 2);
}

TEST_F(XpManagerTest, ALargeGainRaisesOneLevelPerGain) {
    StartAt(0, 0);
    XpManager::UpdarePlayerXp(500);
    XpManager::UpdarePlayerXp(10);
    XpManager::UpdarePlayerXp(10);
    // A gain takes off one requirement only, even if the rest would pay for more: 500 - 40 = 460,
    // then 470 - 60 = 410, then 420 - 120 = 300. The surplus is used up by the later gains.
    EXPECT_EQ(updates, (std::vector<Update>{{1, 460, 60, true}, {2, 410, 120, true}, {3, 300, 240, true}}));
    EXPECT_EQ(DataManager::playerData.playerLevel, 3);
    EXPECT_EQ(DataManager::playerData.playerXpCount, 300);
}

TEST_F(XpManagerTest, RatioAndDisplayedLevelComeFromTheWorkingCopies) {
    StartAt(1, 30);
    EXPECT_FLOAT_EQ(XpManager::GetPlayerXpRatio(), 0.5f);
    EXPECT_EQ(XpManager::GetPlayerXpLevel(), 2);
    StartAt(0, 0);
    EXPECT_EQ(XpManager::GetPlayerXpLevel(), 1);
    EXPECT_FLOAT_EQ(XpManager::GetPlayerXpRatio(), 0.0f);
}

TEST_F(XpManagerTest, NoListenerNoNotificationButTheGainStillCounts) {
    // This also removes the fixture's own subscription, which is why updates stays empty although
    // 35 + 10 - 40 leaves 5 at level index 1.
    XpManager::OnXpCountUpdated.Clear();
    StartAt(0, 35);
    XpManager::UpdarePlayerXp(10);
    EXPECT_TRUE(updates.empty());
    EXPECT_EQ(DataManager::playerData.playerLevel, 1);
    EXPECT_EQ(DataManager::playerData.playerXpCount, 5);
}

// The last level has no next requirement: the level stays, the experience stops at its
// requirement (a full bar), and nothing overflows however much is gained.
TEST_F(XpManagerTest, ExperiencePastTheLastLevelStaysAtItsRequirement) {
    const int last = XpData::kLastLevel;
    const int64_t required = XpData::xpDifference[static_cast<size_t>(last)];
    struct Case {
        int64_t startXp, gain;
    };
    // In turn: a gain that crosses the requirement, one from exactly on it, one whose plain sum
    // would overflow, and a record that already starts far above and is pulled back down.
    for (const Case& c : {Case{required - 10, 100}, Case{required, 10}, Case{required, kMax}, Case{kMax - 1, 10}}) {
        updates.clear();
        StartAt(last, c.startXp);
        XpManager::UpdarePlayerXp(c.gain);
        ASSERT_EQ(updates.size(), 1u);
        EXPECT_EQ(updates[0], (Update{last, required, required, false})) << c.startXp << " + " << c.gain;
        EXPECT_FALSE(XpManager::hasIncreasePlayerXpLevel);
        EXPECT_EQ(Stored().playerData.playerLevel, last);
        EXPECT_EQ(Stored().playerData.playerXpCount, required);
        EXPECT_FLOAT_EQ(XpManager::GetPlayerXpRatio(), 1.0f);
    }
    // Reaching the last level from the one below works as any other level.
    updates.clear();
    // Starting exactly on the requirement makes the whole gain the excess, hence 30 at the last
    // level.
    StartAt(last - 1, XpData::xpDifference[static_cast<size_t>(last - 1)]);
    XpManager::UpdarePlayerXp(30);
    EXPECT_EQ(updates.back(), (Update{last, 30, required, true}));
}

TEST_F(XpManagerTest, GainsSaturateAtTheLimit) {
    StartAt(0, kMax - 5);
    XpManager::UpdarePlayerXp(kMax);
    // The sum stops at kMax instead of wrapping negative, and only then is the requirement of 40
    // taken off.
    EXPECT_EQ(updates.back(), (Update{1, kMax - 40, 60, true}));
    EXPECT_EQ(Stored().playerData.playerXpCount, kMax - 40);
}

}  // namespace
