/*
 * Carries a race from set-up to payout. Awake chooses the set-up and builds the car, so that Start
 * can hand its transform to the road, camera and environment. During the race the cars report
 * coins, rank, knock-outs and finishers here, and the finish routine turns those into the results
 * list. GotoMainMenu and OnRewardedVideoFinished are the two ways to pay; they share paid_, so
 * whichever comes first shuts out the other. Delayed steps run through the operation names defined
 * in the constructor.
 */
#include "game/race/GamePlayManager.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/Utf8.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Random.h"
#include "engine/road/LevelGenerator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/garage/ResourcePanel_C.h"
#include "game/race/AiCarsManager.h"
#include "game/race/EnvironmentManager.h"
#include "game/race/GameOver_C.h"
#include "game/race/MainCarController.h"
#include "game/race/PlayerFollow.h"
#include "game/race/RaceText.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/DesignAnalyticsService.h"
#include "game/services/VeltraxAnalytics.h"
#include "game/state/DataManager.h"
#include "game/state/Saturating.h"

namespace {

constexpr const char* kGarageScene = "MainMenu";

// Does nothing without a running engine or an audio device, so callers need no check of their own.
void SetMasterVolume(float v) {
    if (!engine::Engine::HasCurrent()) return;
    if (engine::Audio* audio = engine::Engine::Current().audio()) audio->SetMasterVolume(v);
}

}  // namespace

GamePlayManager::GamePlayManager() {
    // These strings are the ones passed to Invoke below; the two must stay the same.
    DefineOperation("ShowTutorialUI", [this] { ShowTutorialUI(); });
    DefineOperation("HideEliminatorHud", [this] { HideEliminatorHud(); });
    DefineOperation("LoadMainMenu", [this] { LoadMainMenu(); });
}

void GamePlayManager::Awake() {
    // The first manager keeps the instance. OnDestroy clears it only for its owner, so destroying
    // a second one leaves the first reachable.
    if (!instance) instance = this;
    const int rows = static_cast<int>(inGameData.testData.size());
    // With no set-ups the index stays 0, and a later lookup of a name or country code throws from
    // at().
    selectedInGamePlayerDataIndex = rows > 0 ? engine::Random::Current().Range(0, rows) : 0;
    PlacePlayerCar();
}

void GamePlayManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GamePlayManager::PlacePlayerCar() {
    // The record is always loaded once the boot scene ran; a race scene started on its own
    // (tests, the race simulation without a save) races the model the record holds.
    int32_t index = DataManager::playerData.playerUnlockedCarIndex;
    // An index outside the list falls back to model 3: with five bodies, both -1 and 9 become 3.
    if (index < 0 || static_cast<size_t>(index) >= playerCars.size()) index = kModelWithoutRecord;
    // The fallback itself may not fit a list of fewer than four bodies. The race then has no car,
    // and playerPosition and playerController_ stay null, which Start checks for.
    if (static_cast<size_t>(index) >= playerCars.size() || !playerCars[static_cast<size_t>(index)]) return;
    playerCar = playerCars[static_cast<size_t>(index)]();
    if (!playerCar) return;
    playerPosition = playerCar->transform();
    playerController_ = playerCar->GetComponent<MainCarController>();
}

void GamePlayManager::Start() {
    if (gameOverHud) gameOverHud->HideImmediate();
    if (eliminatorHud) eliminatorHud->HideImmediate();
    if (inGameHud) inGameHud->ShowImmediate();
    if (ingameCashText) ingameCashText->SetText(std::to_string(ingameGeneratedCash));

    if (playerPosition) {
        // Measured as a straight line from the starting place, before the car moves;
        // GetPlayerDistance divides by it for the rest of the race.
        lengthOftheRace = engine::Vec3::Distance(playerPosition->position(), finalEndPoint);
        engine::Log::Info("GamePlayManager, Length of the Race : " + race_text::Number(lengthOftheRace));
    }
    stopLevelGeneration = false;

    ingameGeneratedCash = 0;
    if (playerController_) playerController_->Init(joystick);
    if (environmentManager) environmentManager->Init(playerPosition);
    if (levelGenerator) levelGenerator->followed = playerPosition;
    if (cameraController && playerPosition) cameraController->Init(playerPosition);
    if (AiCarsManager::instance) AiCarsManager::instance->Init();

    if (!DataManager::playerData.isUserPlayedTutorial) Invoke("ShowTutorialUI", 1.5f);

    SendSceneLoadedEvent();
    SendGameStartEvent();
}

void GamePlayManager::SendSceneLoadedEvent() {
    if (AnalyticsManager::instance)
        AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::sceneLoaded,
                                                {{"Scene_Loaded", engine::SceneManager::GetActiveScene().name()}});
    DesignAnalyticsService::NewDesignEvent("SceneLoaded_GamePlay");
}

void GamePlayManager::SendGameStartEvent() {
    if (AnalyticsManager::instance) AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::gameStart);
    DesignAnalyticsService::NewDesignEvent(VeltraxAnalytics::gameStart);
}

void GamePlayManager::FixedUpdate() {
    if (PlayerSlider) PlayerSlider->SetFillAmount(GetPlayerDistance());
}

float GamePlayManager::GetPlayerDistance() const {
    // Without a car or a length there is no progress, and the division by zero is avoided.
    if (!playerPosition || lengthOftheRace <= 0) return 0;
    const float left = engine::Vec3::Distance(playerPosition->localPosition(), finalEndPoint);
    // With 750 of 3000 units left the bar shows 0.75. The clamp holds it at 0 if the car is
    // farther from the end than at the start.
    return std::clamp(1.0f - left / lengthOftheRace, 0.0f, 1.0f);
}

void GamePlayManager::UpdatePlayerRank(int playerRank) {
    if (playerRankText) playerRankText->SetText(std::to_string(playerRank));
}

void GamePlayManager::AddGeneratedInGameCash(int64_t cash) {
    ingameGeneratedCash = SaturatingAdd(ingameGeneratedCash, cash);
    if (ingameCashText) ingameCashText->SetText(ResourcePanel_C::IntParseToString(ingameGeneratedCash));
}

void GamePlayManager::UpdateSpeedBoosterCount() { speedBoosterTouchedCount += 1; }

void GamePlayManager::ShowEliminatorPopup(const std::string& aiCarName, int avatarIndex) {
    if (eliminatorText) eliminatorText->SetText(aiCarName);
    // at() throws for an index without an icon; a negative one becomes huge in the cast and is
    // refused as well.
    if (eliminatorImage) eliminatorImage->SetSprite(inGameData.countryIcons.at(static_cast<size_t>(avatarIndex)));
    if (eliminatorHud) eliminatorHud->Show();
    Invoke("HideEliminatorHud", 1.0f);
    aiCarsTouchedCount += 1;
}

void GamePlayManager::HideEliminatorHud() {
    if (eliminatorHud) eliminatorHud->Hide();
}

// The two lists are parallel: entry k of both describes the same finisher, in order of arrival.
// Add to them only together, since UpdateTopPlayerNames checks the length of the first alone.
void GamePlayManager::AddCarNameToList(const std::string& name, int index) {
    reachedCars.push_back(name);
    reachedCarAvatarIndex.push_back(index);
}

std::string GamePlayManager::GetAICarPlayerName(int carIndex) const {
    return inGameData.testData.at(static_cast<size_t>(selectedInGamePlayerDataIndex)).name.at(static_cast<size_t>(carIndex));
}

int GamePlayManager::GetAICarPlayerCountryCode(int carIndex) const {
    return inGameData.testData.at(static_cast<size_t>(selectedInGamePlayerDataIndex))
        .countryCode.at(static_cast<size_t>(carIndex));
}

// Both offers are written from the purse as it stands at the finish, so a purse of 1200 shows 1200
// and 6000. The purse must not grow after this, or the payout would differ from the text.
engine::Routine GamePlayManager::ShowGameOverPanel() {
    if (inGameHud) inGameHud->Hide();
    stopLevelGeneration = true;
    if (generatedCashText) generatedCashText->SetText(ResourcePanel_C::IntParseToString(ingameGeneratedCash));
    if (generatedCashText5x)
        generatedCashText5x->SetText(ResourcePanel_C::IntParseToString(SaturatingMul<int64_t>(ingameGeneratedCash, 5)));
    // Cars that finish during this wait still get into the results, because the list is filled
    // once, after it.
    co_await engine::WaitForSeconds{1.5f};
    if (gameOverHud) gameOverHud->Show();
    if (gameOver) gameOver->ShowGameOverPanel();
    UpdateTopPlayerNames();
}

void GamePlayManager::UpdateTopPlayerNames() {
    // A row needs both a text and an image slot, so the shorter list sets the count.
    const size_t rows = std::min(topPlayerText.size(), topPlayerAvatarImage.size());
    for (size_t k = 0; k < rows; ++k) {
        std::string name;
        int icon = 0;
        if (k < reachedCars.size()) {
            name = reachedCars[k];
            icon = reachedCarAvatarIndex[k];
        } else {
            // Rows without a finisher take the set-up's entry at the same index. With two cars
            // home and five rows, rows 0 and 1 show finishers and rows 2 to 4 show set-up places 2
            // to 4.
            name = GetAICarPlayerName(static_cast<int>(k));
            icon = GetAICarPlayerCountryCode(static_cast<int>(k));
        }
        if (topPlayerText[k]) topPlayerText[k]->SetText(engine::Utf8::Upper(name));
        if (topPlayerAvatarImage[k])
            topPlayerAvatarImage[k]->SetSprite(inGameData.countryIcons.at(static_cast<size_t>(icon)));
    }
}

void GamePlayManager::GotoMainMenu() {
    if (paid_) {
        engine::Log::Info("GamePlayManager, the race has already paid");
        return;
    }
    // Set before the money moves, so a repeated call finds the race already paid.
    paid_ = true;
    DataManager::playerData.money = SaturatingAdd(DataManager::playerData.money, ingameGeneratedCash);
    DataManager::SaveData();
    // Comes after the money is added, because the animation writes the new balance into its
    // counter.
    if (gameOver) gameOver->PlayCoinsAnimations(false);
    // Leaves time for the coin flight and for the results screen's own step at 1.6 s.
    Invoke("LoadMainMenu", 3.0f);
}

void GamePlayManager::OnRewardedVideoFinished() {
    if (paid_) {
        engine::Log::Info("GamePlayManager, the race has already paid");
        return;
    }
    paid_ = true;
    // The purse itself is multiplied, so the amount added to the balance and the amount kept for
    // the race agree: 1200 becomes 6000 in both.
    ingameGeneratedCash = SaturatingMul<int64_t>(ingameGeneratedCash, 5);
    DataManager::playerData.money = SaturatingAdd(DataManager::playerData.money, ingameGeneratedCash);
    DataManager::SaveData();
    if (gameOver) gameOver->PlayCoinsAnimations(true);
    Invoke("LoadMainMenu", 3.0f);
}

// Freezes the race by setting the time scale to 0 and mutes the sound. Both last until
// CloseTutorialPanel is called.
void GamePlayManager::ShowTutorialUI() {
    engine::Log::Info("Showing Tutorial UI");
    if (tutorialHud) tutorialHud->Show();
    SetMasterVolume(0);
    engine::Time::SetTimeScale(0);
    // The hand swings on unscaled time; on game time it would stand still while the race is
    // frozen.
    if (handImage)
        engine::Tweens::LocalMove(handImage, {200, -401, 0}, 0.5f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::Tween::LoopType::Yoyo)
            .SetUnscaledTime();
}

void GamePlayManager::CloseTutorialPanel() {
    if (tutorialHud) tutorialHud->Hide();
    engine::Time::SetTimeScale(1);
    // Back to the player's own sound setting, not simply on.
    SetMasterVolume(DataManager::gameSettings.isSoundOn ? 1.0f : 0.0f);
}

void GamePlayManager::LoadMainMenu() { engine::SceneManager::LoadScene(kGarageScene); }
