// The garage's reward panels as a player reaches them: every named control is where scripts look
// for it and does what it says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/garage/GarageSceneTestSupport.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/garage/GameManager.h"
#include "game/garage/MainMenuCashGenerator.h"
#include "game/progression/FreeCarGift_C.h"
#include "game/progression/LocalClock.h"
#include "game/progression/Parachute_C.h"
#include "game/progression/RatingPopup_C.h"
#include "game/progression/SpinWheel.h"
#include "game/state/DataManager.h"

using namespace garage_scene_test;
using engine::GameObject;

namespace {

// Runs the garage with its own preferences and a set clock, so results do not depend on the day or
// on settings left by another run.
class RewardPanelsTest : public GarageSceneTest {
protected:
    // The base SetUp comes first because it prepares what the next lines use. Preferences and
    // clock are shared by the whole process, so they are set before a test loads the garage.
    void SetUp() override {
        GarageSceneTest::SetUp();
        engine::Preferences::ReopenShared(dir.Path());
        LocalClock::Set(639'022'680'000'000'000);
        DataManager::playerData.isUserPlayedTutorial = true;
    }
    // Takes things down in the opposite order, resetting the clock so that later tests do not run
    // on this one's time.
    void TearDown() override {
        LocalClock::Reset();
        GarageSceneTest::TearDown();
    }
    // False for a path that does not exist as well as for an object hidden by itself or through a
    // parent, so an EXPECT_FALSE also passes when the object is missing.
    static bool Active(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        return go && go->activeInHierarchy();
    }
};

}  // namespace

TEST_F(RewardPanelsTest, EachRewardPanelOpensFromItsButtonWithItsNamedControls) {
    LoadGarage();
    struct Case {
        const char* button;
        const char* view;
        std::vector<const char*> controls;
    };
    const Case cases[] = {
        {"WheelButton", "SpinWheelPanel", {"FreeSpinButton", "CloseButton"}},
        {"DailyWheelButton", "DailyWheelPanel", {"FreeSpinButton", "CloseButton"}},
        {"LootButton", "LootPanel", {"ClaimButton", "CloseButton"}},
        {"SettingsButton", "SettingsPanel",
         {"SoundButton", "PreviousAvatarButton", "NextAvatarButton", "SaveAvatarButton", "PrivacyButton",
          "CloseButton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        Tap(c.button);
        Seconds(0.4f);
        EXPECT_TRUE(Visible(c.view));
        // The control is looked up by its path under the view, since names such as CloseButton and
        // FreeSpinButton occur in more than one panel.
        for (const char* control : c.controls) EXPECT_TRUE(Active(std::string(c.view) + "/" + control)) << control;
        Tap(std::string(c.view) + "/CloseButton");
        Seconds(0.4f);
        EXPECT_FALSE(Visible(c.view));
        EXPECT_TRUE(Visible("Dashboard"));
    }
}

TEST_F(RewardPanelsTest, TheFreeSpinLandsUnderThePointerAndSwitchesToGemsAndVideo) {
    // Set before the load; the wheel must show this pot in short form on its first sector.
    DataManager::playerData.spinWheelCash = 1500;
    LoadGarage();
    Tap("WheelButton");
    Seconds(0.4f);
    EXPECT_EQ(GameObject::Find("SpinWheelPanel/Card/Stand/Wheel/Sector1/Amount")->GetComponent<engine::Text>()->text(),
              "1.5k");
    Tap("SpinWheelPanel/FreeSpinButton");
    SpinWheel* wheel = GameManager::instance->spinWheel;
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(wheel->spinning);
    // Long enough for the whole spin to run out.
    Seconds(12.2f);
    EXPECT_FALSE(wheel->spinning);
    // The prize is the sector under the pointer: the wheel rests at prize x 60 degrees.
    const float rest = std::fmod(wheel->currentAngle(), 360.0f);
    // The full turns are taken off first. For prize 2 after five turns the angle is 1920, and 1920
    // - 5 x 360 leaves 120, which is 2 x 60.
    EXPECT_NEAR(rest, 60.0f * static_cast<float>(wheel->itemNumber), 0.01f);
    EXPECT_TRUE(DataManager::playerData.isUserUsedFreeSpinWheel);
    EXPECT_FALSE(Active("SpinWheelPanel/FreeSpinButton"));
    EXPECT_TRUE(Active("SpinWheelPanel/GemsSpinButton"));
    EXPECT_TRUE(Active("SpinWheelPanel/VideoSpinButton"));
}

// The three offers are called directly on the cash generator, so the test need not wait for them
// to come up by themselves.
TEST_F(RewardPanelsTest, TheCashGeneratorReachesTheParachuteTheFreeCarGiftAndTheRatingPrompt) {
    DataManager::playerData.playerUnlockedCarIndex = 9;
    LoadGarage();
    MainMenuCashGenerator* cash = GameManager::instance->mainMenuCashGenerator;
    ASSERT_NE(cash->parachute_C, nullptr);
    cash->PlayParachuteGift();
    EXPECT_TRUE(Active("Parachute"));
    // The parachute must have left by itself after 20 s, with no tap.
    Seconds(20.1f);
    EXPECT_FALSE(Active("Parachute"));

    cash->ShowFreeCarGiftPopup();
    Seconds(0.4f);
    EXPECT_TRUE(Visible("FreeCarGiftPopup"));
    EXPECT_NE(GameObject::Find("FreeCarGiftPopup/Card/CarImage")->GetComponent<engine::Image>()->sprite(), nullptr);
    Tap("FreeCarGiftPopup/VideoButton");
    // For a player whose best model is 9 the gift is model 5. Tapping the video button notes it in
    // the slot manager.
    EXPECT_EQ(SlotManager::instance->rewardedCarId, 5);
    Tap("FreeCarGiftPopup/CloseButton");
    Seconds(0.4f);
    EXPECT_FALSE(Visible("FreeCarGiftPopup"));

    // The rate button opens a link, so the opener is made headless to keep a browser from
    // starting. The setting is static, so the old value is kept and put back for later tests.
    const bool headless = engine::UrlOpener::IsHeadless();
    engine::UrlOpener::SetHeadless(true);
    cash->ShowRatingPrompt();
    Seconds(0.4f);
    EXPECT_TRUE(Visible("RatingPopup"));
    Tap("RatingPopup/RateButton");
    Seconds(0.4f);
    EXPECT_TRUE(DataManager::playerData.isAppRated);
    EXPECT_FALSE(Visible("RatingPopup"));
    engine::UrlOpener::SetHeadless(headless);
}

TEST_F(RewardPanelsTest, DevelopmentControlsFollowTheBuild) {
    LoadGarage();
    Tap("SettingsButton");
    Seconds(0.4f);
    // One comparison covers both kinds of build: with kDevControls true the buttons must exist,
    // with false they must not exist at all, not merely be hidden.
    EXPECT_EQ(GameObject::Find("AddMoneyButton") != nullptr, build_settings::kDevControls);
    EXPECT_EQ(GameObject::Find("AddGemsButton") != nullptr, build_settings::kDevControls);
}
