/*
 * Turns navigation numbers into a panel view or a scene load, and remembers the panel chosen last.
 * Start logs the session number and reports the loaded scene to two analytics services. The video
 * request and its event go through singletons that are skipped when absent.
 */
#include "game/garage/MainMenuManager.h"

#include <string>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/UIView.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/DesignAnalyticsService.h"
#include "game/services/VeltraxAnalytics.h"
#include "game/state/DataManager.h"

namespace {
constexpr const char* kRaceScene = "GamePlay";
}

void MainMenuManager::Start() {
    const int32_t session = DataManager::playerData.playerSessionNumber;
    engine::Log::Info("MainMenuManager, PlayerSessionNumber : " + std::to_string(session) + " Test " +
                      std::to_string(session % 3));
    SendSceneLoadedEvent();
}

void MainMenuManager::SendSceneLoadedEvent() {
    if (AnalyticsManager::instance)
        AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::sceneLoaded,
                                                {{"Scene_Loaded", engine::SceneManager::GetActiveScene().name()}});
    DesignAnalyticsService::NewDesignEvent("SceneLoaded_MainMenu");
}

void MainMenuManager::ShowMainMenuPanels(int index) {
    auto show = [this](size_t i) {
        // A number past the list or an empty place shows nothing, yet the switch below still
        // records the panel as selected.
        if (i < mainMenuUIPanles.size() && mainMenuUIPanles[i]) mainMenuUIPanles[i]->Show();
    };
    using P = CurrentMainMenuPanel;
    switch (index) {
        case static_cast<int>(P::DASHBOARD):
        case static_cast<int>(P::SETTINGS_PANEL):
        case static_cast<int>(P::CAR_SELECTION):
        case static_cast<int>(P::CAR_UPGRADE):
        case static_cast<int>(P::SPIN_WHEEL_PANEL):
            show(static_cast<size_t>(index));
            selectedMainMenuPanel = static_cast<P>(index);
            break;
        // Number 7 is the race button although LOOT_PANEL also has the value 7; the loot view, at
        // place 7, is reached with 8. Numbers 2 and 6 fall to the default and change nothing.
        case kRaceButton:
            engine::SceneManager::LoadScene(kRaceScene);
            break;
        case kLootButton:
            show(static_cast<size_t>(P::LOOT_PANEL));
            selectedMainMenuPanel = P::LOOT_PANEL;
            break;
        default:
            break;
    }
}

void MainMenuManager::Generate2XRewards() {
    if (AdsManager::instance)
        AdsManager::instance->ShowRewardedVideoAd(
            VideoAdType::DOUBLE_EARNINGS, DoubleCashPlace::MAIN_MENU, AdsManager::doubleCashPlacement);
    // Recorded when the video is asked for, whether or not an ads manager exists, so it counts
    // requests and not rewards.
    if (AnalyticsManager::instance) AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::dashBoard2Xreward);
}

void MainMenuManager::SetCurrentPanelStatus() { selectedMainMenuPanel = CurrentMainMenuPanel::DASHBOARD; }
