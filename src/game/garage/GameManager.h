#pragma once
// The garage controller: starts the garage's parts in order, shows the best car as a turning 3D
// model with its speed and acceleration bars, keeps the player's name, opens the level-up popup
// when the experience notification reports a level-up, pays the extra level coins of a watched
// video, and carries the development keys. One per load of the garage scene.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "game/progression/RewardScene.h"

namespace engine {
class GameObject;
class Image;
class InputField;
class ParticleSystem;
class UIView;
}  // namespace engine

class CarPanel_C;
class DashBoard_C;
class MainMenuCashGenerator;
class MainMenuManager;
class ResourcePanel_C;
class SpinWheel;
class XpLevelPopup_C;

class GameManager : public engine::Behaviour, public RewardScene {
public:
    // The live controller: taken at creation, cleared at destroy.
    inline static GameManager* instance = nullptr;

    // Set in the scene.
    CarPanel_C* carPanel_C = nullptr;
    ResourcePanel_C* resourcePanel_C = nullptr;
    XpLevelPopup_C* xpLevelPopup = nullptr;
    DashBoard_C* dashBoard_C = nullptr;
    MainMenuManager* mainMenuManager = nullptr;
    MainMenuCashGenerator* mainMenuCashGenerator = nullptr;
    SpinWheel* spinWheel = nullptr;  // the wheel comes with a later build; may stay unset
    engine::UIView* testSettingsView = nullptr;
    std::vector<engine::GameObject*> carModels;  // one per model index; exactly one active
    engine::Image* speedSlider = nullptr;
    engine::Image* AccelarationSlider = nullptr;
    engine::InputField* playerName = nullptr;
    std::vector<engine::ParticleSystem*> confettiEffects;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Initialize();
    void UpdateCar(int playerCarIndex);
    void OnSubmit();
    void OnXpValueUpdated(int xpLevel, int64_t xpCount, int64_t remainingXpCount, bool hasIncreasedPlayerXpLevel);
    void PlayMainMenuParticles();
    void StopMainMenuParticles();
    void Reward3XCoins();
    void AddCoins();

    // The garage as the level-up popup and the flying icons see it (RewardScene::instance while
    // this is the live controller).
    void PlayCelebration() override { PlayMainMenuParticles(); }
    std::optional<int32_t> TakeLevelUpPaidInAdvance() override;
    void ShowLevelReward(int32_t ownedSlots, int32_t columns) override;
    void LevelPopupClosed() override;
    void RewardArrived(bool gems) override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Subscription xpSubscription_;
    engine::Subscription submitSubscription_;  // the player name field's end of editing
    // A level-up waiting behind the car-unlocked popup: its stored level (-1 for none), whether
    // it was paid in advance and the slots that payment added.
    int32_t heldBackLevel_ = -1;
    bool heldBackPaid_ = false;
    int32_t heldBackSlotsAdded_ = 0;
};
