#pragma once
// The real garage scene ("MainMenu") for the benchmarks: a player at level 9 with all 12 slots
// opened and a car in each, during a double-cash period (every car pays twice per tick, a rising
// text per tick, a save per tick), the show car turning. Without a saver every save is skipped.
// Optionally a panel is open over the garage: the wheel of fortune (spinning all the time) or the
// car shop.
#include <filesystem>
#include <memory>

#include "content/garage/MainMenuScene.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/audio/Audio.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Screen.h"
#include "game/garage/GameManager.h"
#include "game/garage/MainMenuCashGenerator.h"
#include "game/garage/MainMenuManager.h"
#include "game/progression/SpinWheel.h"
#include "game/garage/Slot.h"
#include "game/garage/SlotManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/SessionRecorderManager.h"
#include "game/services/SoundController.h"
#include "game/state/DataManager.h"
#include "game/state/DataSaver.h"

namespace bench {

using namespace engine;
namespace fs = std::filesystem;

inline constexpr float kDt = 0.02f;

enum class GaragePanel { None, Wheel, Shop };

class GarageFrame {
public:
    GarageFrame(bool withSaver, const fs::path& dir, Vec2 screen = {540, 960}, GaragePanel panel = GaragePanel::None)
        : dir_(dir), wheel_(panel == GaragePanel::Wheel) {
        Log::SetStderrEnabled(false);
        Screen::SetSize(screen);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        DataDirectory::SetPath(dir_.string());
        engine_ = std::make_unique<Engine>(EngineOptions{.audio = &audio_});

        // The boot scene's objects: service fronts and the save store.
        engine_->BeginBatch();
        GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
        GameObject::Create("SessionRecorderManager")->AddComponent<SessionRecorderManager>();
        GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        GameObject::Create("SoundController")->AddComponent<SoundController>();
        engine_->EndBatch();
        GameObject* data = GameObject::Create("DataManager");
        if (withSaver) data->AddComponent<DataSaver>();
        data->AddComponent<DataManager>();

        // A player at level 9 with all 12 slots and the best model 20, a car in every slot.
        PlayerData& p = DataManager::playerData;
        p.isUserPlayedTutorial = true;
        p.playerLevel = 9;
        p.playerOwnedSlots = 12;
        p.playerUnlockedCarIndex = 20;
        p.money = 1'000'000;
        p.slotData = RecordList<SlotData>{};
        for (int i = 0; i < 12; ++i) p.slotData.push_back(SlotData{4 + i});

        SceneManager::Register(content::kMainMenuSceneName, [] { content::BuildMainMenuScene(); });
        SceneManager::LoadScene(content::kMainMenuSceneName);
        for (int i = 0; i < 60; ++i) engine_->Frame(kDt);
        int full = 0;
        for (Slot* s : SlotManager::instance->slots) full += s->currentSlotState == Slot::SlotStates::FULL;
        cars_ = full;
        Arm();
        if (wheel_) {
            p.isUserUsedFreeSpinWheel = true;
            GameManager::instance->mainMenuManager->ShowMainMenuPanels(
                static_cast<int>(MainMenuManager::CurrentMainMenuPanel::SPIN_WHEEL_PANEL));
            for (int i = 0; i < 30; ++i) engine_->Frame(kDt);
        } else if (panel == GaragePanel::Shop) {
            GameManager::instance->mainMenuManager->ShowMainMenuPanels(
                static_cast<int>(MainMenuManager::CurrentMainMenuPanel::CAR_SELECTION));
            for (int i = 0; i < 30; ++i) engine_->Frame(kDt);
        }
    }
    ~GarageFrame() {
        engine_.reset();
        DataManager::playerData = PlayerData{};
        DataManager::upgradableItems = UpgradableItems{};
        fs::remove_all(dir_);
    }

    void Frame() {
        // The period lasts 120 s (6000 frames); a new one starts as a player would start it.
        if (!GameManager::instance->mainMenuCashGenerator->canGenerateDoubleCoins) Arm();
        if (wheel_ && !GameManager::instance->spinWheel->spinning) GameManager::instance->spinWheel->Spin();
        engine_->Frame(kDt);
    }
    int cars() const { return cars_; }

private:
    static void Arm() { GameManager::instance->mainMenuCashGenerator->SetCoinsMultiplyReward(true, 2); }

    fs::path dir_;
    bool wheel_ = false;
    Audio audio_{AudioBackendKind::Null};
    std::unique_ptr<Engine> engine_;
    int cars_ = 0;
};

}  // namespace bench
