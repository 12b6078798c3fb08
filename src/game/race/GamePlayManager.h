#pragma once
// The race controller of the scene "GamePlay": picks a set-up, places the player's car (the body
// of the best unlocked model), wires car, camera, road dresser and opponent field together, keeps
// the HUD (coins, rank, progress, eliminator banner), shows the tutorial overlay in a new
// player's first race, fills the results list, pays the purse once (or five times after a video)
// and goes back to the garage 3 s later. One per race scene.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "game/race/GamePlayDataHolder.h"

namespace engine {
class GameObject;
class LevelGenerator;
class Image;
class Joystick;
class Text;
class Transform;
class UIView;
}  // namespace engine

class CheerTransition_C;
class EnvironmentManager;
class GameOver_C;
class MainCarController;
class PlayerFollow;

class GamePlayManager : public engine::Behaviour {
public:
    using CarTemplate = std::function<engine::GameObject*()>;
    static constexpr int32_t kModelWithoutRecord = 3;

    inline static GamePlayManager* instance = nullptr;

    // Set in the scene.
    engine::UIView* inGameHud = nullptr;
    engine::UIView* eliminatorHud = nullptr;
    engine::UIView* gameOverHud = nullptr;
    engine::UIView* tutorialHud = nullptr;
    engine::Image* PlayerSlider = nullptr;
    EnvironmentManager* environmentManager = nullptr;
    engine::LevelGenerator* levelGenerator = nullptr;  // builds the road ahead of the player's car
    PlayerFollow* cameraController = nullptr;
    engine::Joystick* joystick = nullptr;
    GamePlayDataHolder inGameData;
    GameOver_C* gameOver = nullptr;
    CheerTransition_C* cheerTransition_C = nullptr;
    engine::Transform* handImage = nullptr;
    std::vector<CarTemplate> playerCars;  // one body per car model; each carries MainCarController
    engine::Text* ingameCashText = nullptr;
    engine::Text* playerRankText = nullptr;
    std::vector<engine::Text*> topPlayerText;
    std::vector<engine::Image*> topPlayerAvatarImage;
    engine::Text* generatedCashText = nullptr;
    engine::Text* generatedCashText5x = nullptr;
    engine::Text* eliminatorText = nullptr;
    engine::Image* eliminatorImage = nullptr;

    // Runtime state.
    int32_t selectedInGamePlayerDataIndex = 0;
    engine::GameObject* playerCar = nullptr;
    engine::Transform* playerPosition = nullptr;
    float lengthOftheRace = 0;
    engine::Vec3 finalEndPoint{0, 0, 3000};
    bool stopLevelGeneration = false;
    int64_t ingameGeneratedCash = 0;
    std::vector<std::string> reachedCars;
    std::vector<int32_t> reachedCarAvatarIndex;
    int32_t aiCarsTouchedCount = 0;
    int32_t speedBoosterTouchedCount = 0;
    int32_t playerCarRank = 0;

    GamePlayManager();
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void UpdatePlayerRank(int playerRank);
    // Adds to the purse, saturating at the 64-bit limit.
    void AddGeneratedInGameCash(int64_t cash);
    void UpdateSpeedBoosterCount();
    void ShowEliminatorPopup(const std::string& aiCarName, int avatarIndex);
    void HideEliminatorHud();
    void AddCarNameToList(const std::string& name, int index);
    void SetPlayerCarRank(int index) { playerCarRank = index; }
    std::string GetAICarPlayerName(int carIndex) const;
    int GetAICarPlayerCountryCode(int carIndex) const;
    // The results routine, started by the player's car at the finish line.
    engine::Routine ShowGameOverPanel();
    // Collect: the purse once. Refused when the race has already paid.
    void GotoMainMenu();
    // Five times the purse after a watched video; replaces the single payout, never adds to it.
    void OnRewardedVideoFinished();
    float GetPlayerDistance() const;
    void CloseTutorialPanel();
    void ShowTutorialUI();
    void LoadMainMenu();
    void UpdateTopPlayerNames();

    MainCarController* playerController() const { return playerController_; }
    bool paid() const { return paid_; }

private:
    void PlacePlayerCar();
    void SendSceneLoadedEvent();
    void SendGameStartEvent();

    MainCarController* playerController_ = nullptr;
    bool paid_ = false;
    float volumeBeforeTutorial_ = 1;
};
