/*
 * Does the boot scene's work from Start: LoadGame starts the loading coroutine, sends the two
 * start events, sets the frame rate and may start the session recorder. LoadScene then loads the
 * chosen scene in the background, shows the progress each frame and holds back the switch until
 * its last state has been drawn. The scene choice, the session check and the event values read
 * DataManager::playerData, so it must hold the player's state before Start.
 */
#include "game/boot/InitSceneManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/DesignAnalyticsService.h"
#include "game/services/SessionRecorderManager.h"
#include "game/services/VeltraxAnalytics.h"
#include "game/state/DataManager.h"
#include "game/state/MoneyText.h"

using engine::Log;

// The first instance keeps the place; a later one does not take it over.
void InitSceneManager::Awake() {
    if (!instance) instance = this;
}

// Only the registered instance clears the pointer, so destroying a second one leaves the first
// reachable.
void InitSceneManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

std::string InitSceneManager::ChooseScene() {
    return DataManager::playerData.isUserPlayedTutorial ? "MainMenu" : "GamePlay";
}

void InitSceneManager::LoadGame() {
    StartCoroutine(LoadScene());  // waits a frame before it loads anything
    SendSceneLoadedEvent();
    SendAppStartEvent();
    engine::Application::SetTargetFrameRate(60);
    if (DataManager::playerData.playerSessionNumber == 1 && SessionRecorderManager::instance)
        SessionRecorderManager::instance->StartRecording();
}

engine::Routine InitSceneManager::LoadScene() {
    co_await engine::NextFrame{};
    sceneToLoad = ChooseScene();
    std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync(sceneToLoad);
    if (!op) co_return;  // not a scene of this build: logged, and the boot scene stays
    // While activation is held back the load cannot finish, which keeps the loop below running
    // until it gives leave.
    op->allowSceneActivation = false;
    Log::Info("Pro :" + MoneyText::FormatGeneral(op->progress()));
    bool lastStateDrawn = false;
    while (!op->isDone()) {
        // Loading counts up to 0.9 while activation is held, so that share is stretched to the
        // whole: a progress of 0.45 reads as 50%.
        const float p = std::clamp(op->progress() / 0.9f, 0.0f, 1.0f);
        if (loadingText) loadingText->SetText("Loading ... " + MoneyText::FormatGeneral(p * 100.0f) + "%");
        if (slider) slider->SetFillAmount(op->progress());
        // The new scene replaces this one at the end of the frame that allows it: allow it one
        // frame late, so that the last state of the loading screen is drawn first.
        if (op->progress() >= 0.9f) {
            // Tested before it is set: the first pass at 0.9 only marks the state as drawn, and
            // the next one allows the switch.
            if (lastStateDrawn) op->allowSceneActivation = true;
            lastStateDrawn = true;
        }
        co_await engine::NextFrame{};
    }
}

// LoadGame calls this before the coroutine has loaded anything, so the active scene is still the
// boot scene, not sceneToLoad.
void InitSceneManager::SendSceneLoadedEvent() {
    if (AnalyticsManager::instance)
        AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::sceneLoaded,
                                                {{"Scene_Loaded", engine::SceneManager::GetActiveScene().name()}});
    DesignAnalyticsService::NewDesignEvent("SceneLoaded_Init");
}

// The level is stored from zero and reported from one, so 0 is sent as 1. It is widened to 64 bits
// before the addition, which keeps the largest 32-bit level from overflowing.
void InitSceneManager::SendAppStartEvent() {
    const PlayerData& p = DataManager::playerData;
    if (AnalyticsManager::instance)
        AnalyticsManager::instance->RecordEvent(
            VeltraxAnalytics::appOpen,
            {{"Session_Number", std::to_string(p.playerSessionNumber)},
             {"Player_XpLevel", std::to_string(static_cast<int64_t>(p.playerLevel) + 1)},
             {"Player_OwnerCar", std::to_string(p.playerUnlockedCarIndex)},
             {"Player_Coins", MoneyText::Format(p.money)},
             {"Player_Gems", std::to_string(p.gems)}});
    DesignAnalyticsService::NewDesignEvent(VeltraxAnalytics::appOpen);
}
