#include "game/garage/GameManager.h"

#include <algorithm>
#include <string>

#include "BuildSettings.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/scene3d/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UIView.h"
#include "game/garage/CarPanel_C.h"
#include "game/garage/DashBoard_C.h"
#include "game/garage/ResourcePanel_C.h"
#include "game/garage/RewardType.h"
#include "game/garage/SlotManager.h"
#include "game/progression/XpLevelPopup_C.h"
#include "game/progression/XpManager.h"
#include "game/progression/XpRewardData.h"
#include "game/state/CarData.h"
#include "game/state/DataManager.h"
#include "game/state/GameLimits.h"
#include "game/state/Saturating.h"

using engine::Log;

void GameManager::Awake() {
    // Each load of the garage brings its own controller; the one of an earlier load has ended with
    // its scene and cleared the place. A second controller in the same scene steps aside.
    if (instance && instance != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    RewardScene::instance = this;
}

void GameManager::OnDestroy() {
    submitSubscription_.Reset();
    if (instance != this) return;
    instance = nullptr;
    RewardScene::instance = nullptr;
    // Closed (or the garage left) while a level-up waited for its popup: the level is paid all
    // the same, in the record only (the popup and the board may be gone already).
    if (heldBackLevel_ >= 0 && !heldBackPaid_) XpManager::PayLevelRewardInRecord(heldBackLevel_);
    heldBackLevel_ = -1;
}

void GameManager::OnApplicationPause(bool paused) {
    // The app may not come back from the background: a waiting level-up is paid now, its slots
    // opened; its popup still comes after the car-unlocked popup, without paying again.
    if (!paused || instance != this || heldBackLevel_ < 0 || heldBackPaid_) return;
    PlayerData& player = DataManager::playerData;
    const int32_t ownedBefore = player.playerOwnedSlots;
    XpManager::PayLevelRewardInRecord(heldBackLevel_);
    heldBackPaid_ = true;
    heldBackSlotsAdded_ = player.playerOwnedSlots - ownedBefore;
    ShowLevelReward(player.playerOwnedSlots, XpRewardData::GetSlotColumnCount(heldBackLevel_));
}

void GameManager::ShowLevelReward(int32_t ownedSlots, int32_t columns) {
    ResourcePanel_C::UpdatePlayerResources();
    if (SlotManager::instance) SlotManager::instance->UpdateSlotsBasedOnPlayerXp(ownedSlots, columns);
}

void GameManager::LevelPopupClosed() {
    if (SlotManager::instance) SlotManager::instance->canShowXpLevelPopup = false;
}

void GameManager::RewardArrived(bool gems) {
    if (resourcePanel_C) resourcePanel_C->PlayCoinEffectAnimation(gems ? RewardType::GEMS : RewardType::COINS);
}

std::optional<int32_t> GameManager::TakeLevelUpPaidInAdvance() {
    std::optional<int32_t> paid;
    if (heldBackLevel_ >= 0 && heldBackPaid_) paid = heldBackSlotsAdded_;
    heldBackLevel_ = -1;
    heldBackPaid_ = false;
    heldBackSlotsAdded_ = 0;
    return paid;
}

void GameManager::Start() {
    if (instance != this) return;
    Initialize();
    if (playerName) {
        playerName->SetTextWithoutNotify(DataManager::playerData.playerName.value_or(""));
        submitSubscription_ = playerName->onEndEdit.Subscribe([this](const std::string&) { OnSubmit(); });
    }
}

void GameManager::OnEnable() {
    if (instance != this || xpSubscription_.active()) return;
    xpSubscription_ = XpManager::OnXpCountUpdated.Subscribe(
        [this](int level, int64_t xp, int64_t required, bool up) { OnXpValueUpdated(level, xp, required, up); });
}

void GameManager::OnDisable() { xpSubscription_.Reset(); }

void GameManager::Initialize() {
    if (dashBoard_C) dashBoard_C->Init();
    if (carPanel_C) carPanel_C->Init();
    XpManager::Initialize();
    if (resourcePanel_C) resourcePanel_C->Init();
    UpdateCar(DataManager::playerData.playerUnlockedCarIndex);
}

void GameManager::UpdateCar(int playerCarIndex) {
    for (engine::GameObject* model : carModels)
        if (model) model->SetActive(false);
    if (!carModels.empty()) {
        // A record brought into range never asks for more, but the display must not index past
        // its models either way.
        const int last = static_cast<int>(carModels.size()) - 1;
        engine::GameObject* shown = carModels[static_cast<size_t>(std::clamp(playerCarIndex, 0, last))];
        if (shown) shown->SetActive(true);
    }
    if (speedSlider) speedSlider->SetFillAmount(CarData::GetCarSpeed());
    if (AccelarationSlider) AccelarationSlider->SetFillAmount(CarData::GetCarAccelaration());
}

void GameManager::OnSubmit() {
    if (!playerName || playerName->text().empty()) return;
    Log::Info("GameManager, Player Entered Name");
    DataManager::playerData.playerName = playerName->text();
    DataManager::SaveData();
}

void GameManager::OnXpValueUpdated(int /*xpLevel*/, int64_t /*xpCount*/, int64_t /*remainingXpCount*/,
                                   bool hasIncreasedPlayerXpLevel) {
    SlotManager* slots = SlotManager::instance;
    // A level-up held back by the car-unlocked popup stays due until its popup has been shown:
    // a later gain without a level-up must not cancel it (its coins, gems and slots would be lost).
    // The level-up popup clears the flag when it closes.
    if (slots && hasIncreasedPlayerXpLevel) slots->canShowXpLevelPopup = true;
    if (!hasIncreasedPlayerXpLevel) return;
    const int32_t level = DataManager::playerData.playerLevel;
    if (slots && slots->canShowCarUnlockedPopup) {
        // Only one level-up popup comes after the car popup: an earlier level still waiting is
        // paid now rather than lost.
        if (heldBackLevel_ >= 0 && heldBackLevel_ != level && !heldBackPaid_)
            XpManager::PayLevelRewardInRecord(heldBackLevel_);
        heldBackLevel_ = level;
        heldBackPaid_ = false;
        heldBackSlotsAdded_ = 0;
        return;
    }
    Log::Info("GameManager, Player Level increased");
    // The level the player sees everywhere else (the top bar): stored level + 1.
    if (xpLevelPopup) xpLevelPopup->ShowXpLevelPopup(level + 1);
}

void GameManager::PlayMainMenuParticles() {
    for (engine::ParticleSystem* p : confettiEffects)
        if (p) p->Play();
}

void GameManager::StopMainMenuParticles() {
    for (engine::ParticleSystem* p : confettiEffects)
        if (p) p->Stop();
}

void GameManager::Reward3XCoins() {
    PlayerData& p = DataManager::playerData;
    const int64_t extra = SaturatingMul<int64_t>(2, XpRewardData::GetRewardedCoins(p.playerLevel));
    p.money = SaturatingAdd(p.money, extra);
    DataManager::SaveData();
}

void GameManager::AddCoins() {
    DataManager::playerData.money = SaturatingAdd<int64_t>(DataManager::playerData.money, 100000);
    DataManager::SaveData();
    ResourcePanel_C::UpdatePlayerResources();
}

void GameManager::Update() {
    if constexpr (!build_settings::kDevControls) return;
    if (instance != this) return;
    const engine::Input& input = engine::Input::Current();
    if (input.GetKeyDown("I")) {
        // The last model has no successor: the shortcut stops there instead of leaving the
        // catalogue (no picture, entry or performance row past it).
        PlayerData& p = DataManager::playerData;
        if (p.playerUnlockedCarIndex < kCarModelCount - 1) {
            p.playerUnlockedCarIndex += 1;
            DataManager::SaveData();
        }
    } else if (input.GetKeyDown("O")) {
        if (testSettingsView) testSettingsView->Hide();
    }
}
