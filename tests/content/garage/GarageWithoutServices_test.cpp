// The garage loaded straight, without the boot scene's save store and service fronts (a tool, a
// test, a scene opened on its own): it must run and take input without crashing.
#include <gtest/gtest.h>

#include <string>

#include "content/garage/MainMenuScene.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/services/ServiceTestSupport.h"
#include "game/state/DataManager.h"

namespace {

class GarageWithoutServicesTest : public services_test::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        engine::Screen::SetSize({540, 960});
        DataManager::upgradableItems = UpgradableItems{};
        engine::SceneManager::Register(content::kMainMenuSceneName, [] { content::BuildMainMenuScene(); });
    }
    void TearDown() override {
        ServiceTest::TearDown();
        DataManager::upgradableItems = UpgradableItems{};
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Frame(0.02f);
    }
    void Tap(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        auto* rt = go->GetComponent<engine::RectTransform>();
        ASSERT_NE(rt, nullptr) << name;
        const auto p = rt->ScreenCenter();
        ASSERT_TRUE(p.has_value()) << name;
        engine_->input().InjectPointer(engine::PointerPhase::Down, *p);
        Frames(1);
        engine_->input().InjectPointer(engine::PointerPhase::Up, *p);
        Frames(1);
    }
};

TEST_F(GarageWithoutServicesTest, LoadsRunsAndTakesTaps) {
    DataManager::playerData.money = 1000000;
    DataManager::playerData.isUserPlayedTutorial = true;
    engine::SceneManager::LoadScene(content::kMainMenuSceneName);
    Frames(3);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), content::kMainMenuSceneName);
    // Buying, an advert asked for, and every panel the bars open (each records its opening).
    const char* const taps[] = {"GenerateButton",
                                "GenerateButton",
                                "DoubleIncomeButton",
                                "ShopButton",
                                "WheelButton",
                                "LootButton",
                                "SettingsButton"};
    for (const char* name : taps) {
        Tap(name);
        Frames(30);
        if (engine::GameObject::Find("CloseButton")) {  // the panel it opened
            Tap("CloseButton");
            Frames(30);
        }
    }
    engine_->SetPaused(true);
    engine_->SetPaused(false);
    Frames(300);  // cash ticks, a rating prompt's delay
    EXPECT_GT(DataManager::playerData.money, 0);
}

}  // namespace
