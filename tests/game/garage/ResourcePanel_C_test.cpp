/*
 * Checks the top bar with the player's level, coins and gems. AddCoins and AddGems are static:
 * they change the balance in DataManager::playerData, save it and refresh the one panel that
 * live() returns, if there is one. The level and the experience bar take another way, through the
 * event XpManager::OnXpCountUpdated, which a panel hears only while it is active. The tests build
 * their panels by hand, and the formatting counter in engine::ShownValues tells whether a text was
 * really made again or left as it was.
 */
#include "game/garage/ResourcePanel_C.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/scene3d/ParticleSystem.h"
#include "engine/ui/ShownValue.h"
#include "game/garage/ShopTestSupport.h"
#include "game/state/DataManager.h"
#include "game/state/MoneyText.h"

using namespace shop_test;

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

class ResourcePanelTest : public ShopTest {
protected:
    // The widgets are created and assigned within one batch, so the panel has all its fields by
    // the time EndBatch runs. Init is not called here: a test that wants the stored values shown
    // from the start has to call it.
    ResourcePanel_C* MakePanel(const std::string& name = "TopBar") {
        engine::Engine::Current().BeginBatch();
        ResourcePanel_C* p = engine::RectTransform::Create(name, canvas->transform())->gameObject()->AddComponent<ResourcePanel_C>();
        p->playerLevel = MakeText("Level", p->transform());
        p->playerCoins = MakeText("Coins", p->transform());
        p->playerGems = MakeText("Gems", p->transform());
        p->playerXpSlider = Widget<engine::Slider>("XpBar", p->transform());
        p->coinGlow = engine::GameObject::Create("CoinGlow", p->transform())->AddComponent<engine::ParticleSystem>();
        p->gemsGlow = engine::GameObject::Create("GemsGlow", p->transform())->AddComponent<engine::ParticleSystem>();
        p->coinIconTransform = MakeImage("CoinIcon", p->transform())->transform();
        p->gemIconTransform = MakeImage("GemIcon", p->transform())->transform();
        engine::Engine::Current().EndBatch();
        return p;
    }
};

TEST_F(ResourcePanelTest, InitShowsTheRecordAndExperienceUpdatesMoveLevelAndBar) {
    DataManager::playerData.money = 1500;
    DataManager::playerData.gems = 7;
    DataManager::playerData.playerLevel = 1;
    DataManager::playerData.playerXpCount = 30;
    // The experience manager is initialized after the record is filled and before Init, so the
    // panel starts from level 1 with 30 experience.
    XpManager::Initialize();
    ResourcePanel_C* panel = MakePanel();
    panel->Init();
    EXPECT_EQ(panel->playerCoins->text(), "1.5k");
    EXPECT_EQ(panel->playerGems->text(), "7");
    // Levels are stored from 0 and shown from 1, so stored level 1 reads "2".
    EXPECT_EQ(panel->playerLevel->text(), "2");
    EXPECT_FLOAT_EQ(panel->playerXpSlider->value(), 0.5f);

    // The bar shows experience divided by the amount needed: 50 / 200 = 0.25. The values come from
    // the event alone; the record still says level 1.
    XpManager::OnXpCountUpdated.Invoke(4, 50, 200, false);
    EXPECT_FLOAT_EQ(panel->playerXpSlider->value(), 0.25f);
    EXPECT_EQ(panel->playerLevel->text(), "5");

    // An inactive panel no longer listens.
    panel->gameObject()->SetActive(false);
    XpManager::OnXpCountUpdated.Invoke(9, 10, 20, true);
    EXPECT_EQ(panel->playerLevel->text(), "5");
    // Activating the panel again makes it listen again. Without that, the same event would leave
    // the level at "5".
    panel->gameObject()->SetActive(true);
    XpManager::OnXpCountUpdated.Invoke(9, 10, 20, true);
    EXPECT_EQ(panel->playerLevel->text(), "10");
}

TEST_F(ResourcePanelTest, AddingCoinsAndGemsSavesRefreshesAndSaturates) {
    ResourcePanel_C* panel = MakePanel();
    struct Case {
        bool gems;
        int64_t start, add, after;
    };
    // Balances may go below zero: 1000 - 5000 gives -4000 and is not cut to 0. Only the limits of
    // the 64-bit type hold them, at both ends, so kMin + 5 - 100 stays at kMin instead of wrapping
    // round to a large positive amount.
    for (const Case& c : {Case{false, 1000, 500, 1500}, Case{false, 1000, -5000, -4000}, Case{false, kMax - 10, 100, kMax},
                          Case{false, kMin + 5, -100, kMin}, Case{true, 3, 4, 7}, Case{true, 3, -4, -1},
                          Case{true, kMax, kMax, kMax}}) {
        SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.add));
        // A reference into the live record, so the same lines can set the start value and later
        // read what the call left there.
        int64_t& balance = c.gems ? DataManager::playerData.gems : DataManager::playerData.money;
        balance = c.start;
        if (c.gems)
            ResourcePanel_C::AddGems(c.add);
        else
            ResourcePanel_C::AddCoins(c.add);
        EXPECT_EQ(balance, c.after);
        // Read back from the save straight after the call, which shows that each addition is
        // stored at once and not at some later save.
        const PlayerData stored = Stored().playerData;
        EXPECT_EQ(c.gems ? stored.gems : stored.money, c.after);
        EXPECT_EQ((c.gems ? panel->playerGems : panel->playerCoins)->text(), MoneyText::Format(c.after));
    }
}

TEST_F(ResourcePanelTest, OnlyTheFirstLivePanelShowsTheBalances) {
    ResourcePanel_C* first = MakePanel("First");
    ResourcePanel_C* second = MakePanel("Second");
    ResourcePanel_C::AddCoins(2500);
    EXPECT_EQ(ResourcePanel_C::live(), first);
    EXPECT_EQ(first->playerCoins->text(), "2.5k");
    EXPECT_EQ(second->playerCoins->text(), "");
    // Once the first is gone, the counters have no panel until a new one comes.
    engine::GameObject::Destroy(first->gameObject());
    // The destroyed panel is gone only after a frame has run.
    Play(0.02);
    // The second panel is still alive but does not take over. Until a new panel is made, the
    // balances change without any counter showing them.
    EXPECT_EQ(ResourcePanel_C::live(), nullptr);
    ResourcePanel_C::AddCoins(1);  // no panel: still counted and saved
    EXPECT_EQ(Stored().playerData.money, 2501);
    ResourcePanel_C* third = MakePanel("Third");
    EXPECT_EQ(ResourcePanel_C::live(), third);
}

TEST_F(ResourcePanelTest, ArrivalEffectGlowsAndPunchesTheMatchingCounterOnly) {
    struct Case {
        RewardType type;
        bool coin, gem;
    };
    // Each case gets its own panel, destroyed at the end of the round so that the next one does
    // not start beside an old one. CARS has no counter here and must move neither icon.
    for (const Case& c : {Case{RewardType::COINS, true, false}, Case{RewardType::GEMS, false, true},
                          Case{RewardType::CARS, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        ResourcePanel_C* panel = MakePanel();
        panel->PlayCoinEffectAnimation(c.type);
        // 0.04 s falls in the middle of the punch, when the icon's scale differs from one. After
        // 0.2 s more it must be back at exactly one.
        Play(0.04);
        EXPECT_EQ(panel->coinGlow->isPlaying(), c.coin);
        EXPECT_EQ(panel->gemsGlow->isPlaying(), c.gem);
        EXPECT_EQ(panel->coinIconTransform->localScale() != engine::Vec3::One(), c.coin);
        EXPECT_EQ(panel->gemIconTransform->localScale() != engine::Vec3::One(), c.gem);
        Play(0.2);
        EXPECT_EQ(panel->coinIconTransform->localScale(), engine::Vec3::One());
        EXPECT_EQ(panel->gemIconTransform->localScale(), engine::Vec3::One());
        engine::GameObject::Destroy(panel->gameObject());
        Play(0.02);
    }
}

TEST_F(ResourcePanelTest, ArrivalsInQuickSuccessionLeaveTheIconAtItsSize) {
    ResourcePanel_C* panel = MakePanel();
    // The arrivals are 0.04 s apart, so each starts while the previous punch is still running. If
    // a new punch took the enlarged scale as its resting size, the icon would grow a little with
    // each coin and stay that way.
    for (int i = 0; i < 5; ++i) {
        panel->PlayCoinEffectAnimation(RewardType::COINS);
        Play(0.04);
    }
    Play(0.3);
    EXPECT_EQ(panel->coinIconTransform->localScale(), engine::Vec3::One());
}

TEST(ResourcePanelText, ShortMoneyTextIsTheGameRule) {
    // 16777217 is 2^24 + 1, the first whole number a 32-bit float cannot hold exactly; negative
    // amounts and the largest value are covered too.
    for (int64_t v : {int64_t{0}, int64_t{999}, int64_t{-5000}, int64_t{1999}, int64_t{16777217}, kMax})
        EXPECT_EQ(ResourcePanel_C::IntParseToString(v), MoneyText::Format(v)) << v;
    // A fixed text as well, since the comparison above would also pass if both functions were
    // wrong in the same way.
    EXPECT_EQ(ResourcePanel_C::IntParseToString(1234567), "1.23M");
}

}  // namespace

TEST_F(ResourcePanelTest, OnlyTheCountersWhoseAmountChangedAreFormattedAgain) {
    DataManager::playerData.money = 1500;
    DataManager::playerData.gems = 7;
    XpManager::Initialize();
    ResourcePanel_C* panel = MakePanel();
    panel->Init();
    struct Step {
        const char* what;
        // A plain function pointer is enough, because the lambdas capture nothing and work only on
        // static functions and the shared record.
        void (*change)();
        uint64_t formats;
        const char* coins;
        const char* gems;
    };
    // The steps build on each other and must keep their order: 7 gems become 10 in the third, 1500
    // coins become 1600 in the fourth, and the later texts include those changes.
    const Step steps[] = {
        {"nothing changed", [] { ResourcePanel_C::UpdatePlayerResources(); }, 0, "1.5k", "7"},
        {"no coins added", [] { ResourcePanel_C::AddCoins(0); }, 0, "1.5k", "7"},
        {"gems only", [] { ResourcePanel_C::AddGems(3); }, 1, "1.5k", "10"},
        {"coins only", [] { ResourcePanel_C::AddCoins(100); }, 1, "1.6k", "10"},
        {"both",
         [] {
             // Writing to the record directly shows nothing by itself; the single refresh
             // afterwards finds both amounts changed and formats two texts.
             DataManager::playerData.money = 10;
             DataManager::playerData.gems = 11;
             ResourcePanel_C::UpdatePlayerResources();
         },
         2,
         "10",
         "11"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const uint64_t before = engine::ShownValues::formats();
        s.change();
        EXPECT_EQ(engine::ShownValues::formats() - before, s.formats);
        EXPECT_EQ(panel->playerCoins->text(), s.coins);
        EXPECT_EQ(panel->playerGems->text(), s.gems);
    }
    // The level shown again from the same experience is not formatted again.
    const uint64_t before = engine::ShownValues::formats();
    // Stored level 0 is already shown as "1", so only the bar can move, and the bar needs no text.
    XpManager::OnXpCountUpdated.Invoke(0, 10, 100, false);
    EXPECT_EQ(engine::ShownValues::formats() - before, 0u);
    XpManager::OnXpCountUpdated.Invoke(1, 10, 100, true);
    // Still measured from the same starting count: the event before added 0, so the 1 belongs to
    // the new level alone.
    EXPECT_EQ(engine::ShownValues::formats() - before, 1u);
    EXPECT_EQ(panel->playerLevel->text(), "2");
}
