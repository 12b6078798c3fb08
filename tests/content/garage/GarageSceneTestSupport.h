#pragma once
// The real garage scene, built headless: the boot scene's save store and service fronts in a fresh
// data directory, then "MainMenu" loaded as the game loads it. The pointer is driven at the
// objects' places on a 540 x 960 window, as a player's finger would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/garage/MainMenuScene.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIView.h"
#include "game/garage/GameManager.h"
#include "game/garage/SlotManager.h"
#include "game/progression/XpManager.h"
#include "game/services/ServiceTestSupport.h"
#include "game/state/DataManager.h"
#include "game/state/DataSaver.h"
#include "game/state/SaveCodec.h"

namespace garage_scene_test {

class GarageSceneTest : public services_test::ServiceTest {
protected:
    static constexpr float kDt = 0.02f;

    void SetUp() override {
        ServiceTest::SetUp();
        engine::Screen::SetSize({540, 960});
        DataManager::upgradableItems = UpgradableItems{};
        fronts = CreateFronts();
        engine::GameObject* boot = engine::GameObject::Create("DataManager");
        boot->AddComponent<DataSaver>();
        boot->AddComponent<DataManager>();
        engine::SceneManager::Register(content::kMainMenuSceneName, [] { content::BuildMainMenuScene(); });
    }
    void TearDown() override {
        ServiceTest::TearDown();
        DataManager::upgradableItems = UpgradableItems{};
        XpManager::Initialize();
    }

    // Loads the garage and runs its first frames (every Start).
    void LoadGarage() {
        engine::SceneManager::LoadScene(content::kMainMenuSceneName);
        Frames(2);
    }

    // A record with `models` in the first slots (-1 for empty), the rest of the board empty.
    static void SetBoard(const std::vector<int>& models) {
        auto& list = DataManager::playerData.slotData;
        list = RecordList<SlotData>{};
        for (int i = 0; i < 12; ++i)
            list.push_back(SlotData{i < static_cast<int>(models.size()) ? models[static_cast<size_t>(i)] : -1});
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Frame(kDt);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

    // The window pixel at the middle of an active object, found by name or path.
    engine::Vec2 At(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        if (!go) return {};
        auto* rt = go->GetComponent<engine::RectTransform>();
        EXPECT_NE(rt, nullptr) << name;
        auto p = rt ? rt->ScreenCenter() : std::nullopt;
        EXPECT_TRUE(p.has_value()) << name;
        return p.value_or(engine::Vec2{});
    }
    void Tap(const std::string& name) {
        const engine::Vec2 p = At(name);
        engine_->input().InjectPointer(engine::PointerPhase::Down, p);
        Frames(1);
        engine_->input().InjectPointer(engine::PointerPhase::Up, p);
        Frames(1);
    }
    void Drag(const std::string& from, const std::string& to) {
        const engine::Vec2 a = At(from), b = At(to);
        engine_->input().InjectPointer(engine::PointerPhase::Down, a);
        Frames(1);
        for (int i = 1; i <= 6; ++i) {
            engine_->input().InjectPointer(engine::PointerPhase::Move, a + (b - a) * (static_cast<float>(i) / 6));
            Frames(1);
        }
        engine_->input().InjectPointer(engine::PointerPhase::Up, b);
        Frames(1);
    }

    static bool Visible(const std::string& view) {
        engine::UIView* v = engine::UIView::Find(view);
        return v && v->IsVisible() && v->gameObject()->activeInHierarchy();
    }
    static bool Active(const std::string& name) { return engine::GameObject::Find(name) != nullptr; }

    // The save file as it is on disk now.
    PlayerData Saved() const {
        DataSaver* saver = nullptr;
        engine::Engine::Current().ForEachBehaviour([&](engine::Behaviour* b) {
            if (auto* s = dynamic_cast<DataSaver*>(b)) saver = s;
        });
        EXPECT_NE(saver, nullptr);
        if (!saver) return {};
        LoadOutcome o = saver->LoadData();
        EXPECT_EQ(o.status, LoadOutcome::Status::Loaded);
        return o.records.playerData;
    }

    services_test::Fronts fronts;
};

}  // namespace garage_scene_test
