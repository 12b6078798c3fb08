#pragma once
// The garage board of the board tests with the reward parts added on the spot: a fresh preference
// store in the test's data directory, the local clock held still, and helpers to build a wheel,
// the daily wheel and the loot box as the scene wires them.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/garage/BoardTestSupport.h"
#include "game/progression/LocalClock.h"
#include "game/progression/LootPanel_C.h"
#include "game/progression/SpinWheel.h"
#include "game/progression/SpinWheel_C.h"

namespace rewards_test {

using board_test::Garage;

// 2026-12-25 12:00 in ticks.
inline constexpr int64_t kNoon = 639'022'680'000'000'000;

class RewardsTest : public board_test::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        engine::Preferences::ReopenShared(dir.Path());
        LocalClock::Set(kNoon);
    }
    void TearDown() override {
        LocalClock::Reset();
        BoardTest::TearDown();
    }
    // The boot again, with adverts available and videos of `videoSeconds`.
    void BootWithAdverts(float videoSeconds) {
        const PlayerData kept = DataManager::playerData;
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{.audio = &audio});
        fronts = CreateFronts({.adsAvailable = true, .videoSeconds = videoSeconds});
        engine::GameObject* boot = engine::GameObject::Create("DataManager");
        boot->AddComponent<DataSaver>();
        boot->AddComponent<DataManager>();
        DataManager::playerData = kept;
        XpManager::Initialize();
    }
    // A relaunch also reopens the preference store from its file.
    void RelaunchWithPreferences() {
        Relaunch();
        engine::Preferences::ReopenShared(dir.Path());
    }

    engine::Button* MakeButton(const std::string& name, engine::Transform* parent) {
        engine::RectTransform* rt = engine::RectTransform::Create(name, parent);
        rt->gameObject()->AddComponent<engine::Image>();
        return rt->gameObject()->AddComponent<engine::Button>();
    }
    // A hidden view under the garage canvas.
    engine::UIView* MakeView(const std::string& name, engine::Transform* parent) {
        engine::RectTransform* rt = engine::RectTransform::Create(name, parent);
        rt->Stretch();
        auto* view = rt->gameObject()->AddComponent<engine::UIView>();
        view->SetAnimation(engine::UIView::Animation::None);
        view->HideImmediate();
        return view;
    }

    struct Wheel {
        engine::UIView* view = nullptr;
        SpinWheel* wheel = nullptr;
    };
    // The wheel of fortune in its (hidden) panel, six prizes, one linear speed curve.
    Wheel MakeWheel(const board_test::Garage& g) {
        Wheel w;
        engine::Engine::Current().BeginBatch();
        w.view = MakeView("SpinWheelPanel", g.canvas->transform());
        engine::Transform* panel = w.view->transform();
        SpinWheel* s = engine::RectTransform::Create("Wheel", panel)->gameObject()->AddComponent<SpinWheel>();
        s->prize = {20, 1, 100, 2, 4, 3};
        s->animationCurves = {engine::AnimationCurve::Linear(0, 0, 1, 1)};
        s->freeSpinWheelButton = MakeButton("FreeSpinButton", panel);
        s->gemsSpinWheelButton = MakeButton("GemsSpinButton", panel);
        s->videoAdsButton = MakeButton("VideoSpinButton", panel);
        s->coinText1 = Label("Coins1", s->transform());
        s->coinText2 = Label("Coins2", s->transform());
        s->coinText3 = Label("Coins3", s->transform());
        s->spinWheelCounterText = Label("Counter", panel);
        s->spinwheelPointer = engine::RectTransform::Create("Pointer", panel)->transform();
        s->effectObject = engine::RectTransform::Create("Effect", panel)->gameObject();
        s->effectObject->SetActive(false);
        w.wheel = s;
        g.controller->spinWheel = s;
        engine::Engine::Current().EndBatch();
        return w;
    }
    // Opens a panel view and runs a frame.
    void Open(engine::UIView* view) {
        view->Show();
        Frame();
    }
};

}  // namespace rewards_test
