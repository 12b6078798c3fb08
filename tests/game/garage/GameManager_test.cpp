// The garage controller in the real garage scene: the show car and its bars, the development keys,
// the extra level coins, and a second controller in the same scene.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "content/garage/GarageSceneTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/garage/ResourcePanel_C.h"

using namespace garage_scene_test;

// Tests run against the controller that the loaded scene registers as GameManager::instance, not
// one built by hand, so the models, sliders and panels it uses are the ones wired in the scene.
class GameManagerTest : public GarageSceneTest {
protected:
    // The tutorial flag goes in after the base SetUp and before LoadGarage, so the scene already
    // starts with it. A failed ASSERT here also keeps the test body from running with a null gm.
    void SetUp() override {
        GarageSceneTest::SetUp();
        DataManager::playerData.isUserPlayedTutorial = true;
        LoadGarage();
        gm = GameManager::instance;
        ASSERT_NE(gm, nullptr);
    }
    // The key is down for one frame and up for the next, so each call is one full press and leaves
    // nothing held for the following call.
    void Key(const char* key) {
        engine_->input().InjectKey(key, true);
        Frames(1);
        engine_->input().InjectKey(key, false);
        Frames(1);
    }
    int ShownModels() const {
        int n = 0;
        for (auto* m : gm->carModels) n += m->activeSelf();
        return n;
    }
    GameManager* gm = nullptr;
};

TEST_F(GameManagerTest, UpdateCarShowsOneModelWithTheBestModelsBars) {
    struct Case {
        int model;
        float speed, accel;
    };
    // The cases share one scene, so each also checks that the previous model was hidden: going
    // from 5 to 20 must switch 5 off, or ShownModels() would return 2. Models 0 and 39 are the two
    // ends of the list.
    for (const Case c : {Case{0, 0.20f, 0.10f}, Case{5, 0.30f, 0.22f}, Case{20, 0.60f, 0.52f}, Case{39, 0.98f, 0.90f}}) {
        DataManager::playerData.playerUnlockedCarIndex = c.model;
        gm->UpdateCar(c.model);
        EXPECT_EQ(ShownModels(), 1) << c.model;
        EXPECT_TRUE(gm->carModels[static_cast<size_t>(c.model)]->activeSelf()) << c.model;
        EXPECT_FLOAT_EQ(gm->speedSlider->fillAmount(), c.speed) << c.model;
        EXPECT_FLOAT_EQ(gm->AccelarationSlider->fillAmount(), c.accel) << c.model;
    }
}

TEST_F(GameManagerTest, KeyIRaisesTheUnlockedModelUpToTheLastAndKeyOHidesTheTestPanel) {
    PlayerData& p = DataManager::playerData;
    Key("I");
    EXPECT_EQ(p.playerUnlockedCarIndex, 1);
    EXPECT_EQ(Saved().playerUnlockedCarIndex, 1);
    EXPECT_FALSE(Visible("CarUnlockedPopup"));  // no popup, no unlocked flag
    EXPECT_FALSE(DataManager::upgradableItems.carItems[1].isUnlocked);

    p.playerUnlockedCarIndex = 39;  // the last model has no successor
    Key("I");
    EXPECT_EQ(p.playerUnlockedCarIndex, 39);

    // The panel is shown first, because hiding one that was already hidden would prove nothing.
    gm->testSettingsView->ShowImmediate();
    Key("O");
    Seconds(0.5f);
    EXPECT_FALSE(gm->testSettingsView->IsVisible());
}

TEST_F(GameManagerTest, Reward3XCoinsPaysTheLevelCoinsTwiceMoreAndAddCoinsSaturates) {
    PlayerData& p = DataManager::playerData;
    p.playerLevel = 3;  // 2040 coins for the level
    p.money = 1000;
    // The text is kept from before the payout: money goes from 1000 to 5080, yet the counter must
    // still read the same. Only the AddCoins call below brings it up to date, at 105080.
    const std::string counter = gm->resourcePanel_C->playerCoins->text();
    gm->Reward3XCoins();
    EXPECT_EQ(p.money, 1000 + 2 * 2040);
    EXPECT_EQ(Saved().money, 1000 + 2 * 2040);
    EXPECT_EQ(gm->resourcePanel_C->playerCoins->text(), counter);  // it leaves the counter alone

    gm->AddCoins();
    EXPECT_EQ(p.money, 1000 + 2 * 2040 + 100000);
    EXPECT_EQ(gm->resourcePanel_C->playerCoins->text(), ResourcePanel_C::IntParseToString(p.money));
    // Only 10 below the limit, so adding 100000 would overflow; the balance must stop at the
    // maximum, and that value must reach the save.
    p.money = std::numeric_limits<int64_t>::max() - 10;
    gm->AddCoins();
    EXPECT_EQ(p.money, std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Saved().money, std::numeric_limits<int64_t>::max());
}

TEST_F(GameManagerTest, ASecondControllerInTheSameSceneStepsAside) {
    // A weak reference turns null once the component is destroyed, where a raw pointer would
    // dangle after the two frames below.
    engine::WeakRef<GameManager> extra = engine::GameObject::Create("GameManager (2)")->AddComponent<GameManager>();
    Frames(2);
    EXPECT_FALSE(extra);
    EXPECT_EQ(GameManager::instance, gm);
    Key("I");  // the live controller still answers, once
    EXPECT_EQ(DataManager::playerData.playerUnlockedCarIndex, 1);
}
