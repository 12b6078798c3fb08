/*
 * Draws the player's balances, level and experience, and changes the balances in the saved record.
 * The static methods write to DataManager first and then refresh whatever panel is registered as
 * instance, so they also work with none. Level and experience changes arrive through XpManager's
 * event while the panel is enabled; Init fills in the values held before the first event.
 */
#include "game/garage/ResourcePanel_C.h"

#include "engine/Transform.h"
#include "engine/scene3d/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/progression/XpManager.h"
#include "game/state/DataManager.h"
#include "game/state/MoneyText.h"
#include "game/state/Saturating.h"

namespace {

constexpr engine::Vec3 kPunch{0.2f, 0.2f, 0.2f};
constexpr float kPunchSeconds = 0.1f;
constexpr int kPunchVibrations = 10;
constexpr float kPunchElasticity = 1.0f;

// Glow unless it already glows, and a punch of the icon. A punch still running is finished first
// so that quick arrivals do not leave the icon at a punched size.
void PulseCounter(engine::ParticleSystem* glow, engine::Transform* icon, engine::TweenHandle& punch, engine::Ease ease) {
    if (glow && !glow->isPlaying()) glow->Play();
    if (!icon) return;
    if (punch.IsActive()) punch.Complete();
    punch = engine::Tweens::PunchScale(icon, kPunch, kPunchSeconds, kPunchVibrations, kPunchElasticity).SetEase(ease);
}

}  // namespace

void ResourcePanel_C::Awake() {
    // The first panel to wake keeps the place; a later one does not replace it.
    if (!instance) instance = this;
}

void ResourcePanel_C::OnDestroy() {
    // Only the registered panel clears the pointer, so destroying a second one leaves the live one
    // reachable.
    if (instance == this) instance = nullptr;
}

void ResourcePanel_C::OnEnable() {
    xpSubscription_ = XpManager::OnXpCountUpdated.Subscribe(
        [this](int xpLevel, int64_t xpCount, int64_t remainingXpCount, bool raised) {
            OnXpValueUpdated(xpLevel, xpCount, remainingXpCount, raised);
        });
}

void ResourcePanel_C::OnDisable() { xpSubscription_.Reset(); }

namespace {
std::string LevelText(int64_t shownLevel) { return std::to_string(shownLevel); }
}  // namespace

void ResourcePanel_C::Init() {
    UpdatePlayerResources();
    // Widened to 64 bits before adding 1, so the largest stored level cannot overflow. Stored
    // level 0 reads 1.
    shownLevel_.Show(playerLevel, static_cast<int64_t>(DataManager::playerData.playerLevel) + 1, LevelText);
    if (playerXpSlider) playerXpSlider->SetValue(XpManager::GetPlayerXpRatio());
}

void ResourcePanel_C::UpdatePlayerResources() {
    ResourcePanel_C* panel = instance;
    if (!panel) return;
    panel->shownCoins_.Show(panel->playerCoins, DataManager::playerData.money, IntParseToString);
    panel->shownGems_.Show(panel->playerGems, DataManager::playerData.gems, IntParseToString);
}

void ResourcePanel_C::AddCoins(int64_t coins) {
    // Record, save, then text: the balance is changed even when no panel exists to show it.
    DataManager::playerData.money = SaturatingAdd(DataManager::playerData.money, coins);
    DataManager::SaveData();
    UpdatePlayerResources();
}

void ResourcePanel_C::AddGems(int64_t Gems) {
    DataManager::playerData.gems = SaturatingAdd(DataManager::playerData.gems, Gems);
    DataManager::SaveData();
    UpdatePlayerResources();
}

void ResourcePanel_C::OnXpValueUpdated(int xpLevel, int64_t xpCount, int64_t remainingXpCount,
                                       bool /*hasIncreasedPlayerXpLevel*/) {
    shownLevel_.Show(playerLevel, static_cast<int64_t>(xpLevel) + 1, LevelText);
    // The casts keep the fraction: 50 of 200 gives 0.25, where integer division would give 0.
    if (playerXpSlider)
        playerXpSlider->SetValue(static_cast<float>(xpCount) / static_cast<float>(remainingXpCount));
}

// Plays the effect only; the balance and its text do not change here.
void ResourcePanel_C::PlayCoinEffectAnimation(RewardType rewardType) {
    switch (rewardType) {
        case RewardType::GEMS: PulseCounter(gemsGlow, gemIconTransform, gemPunch_, engine::Ease::InOutQuad); break;
        case RewardType::COINS: PulseCounter(coinGlow, coinIconTransform, coinPunch_, engine::Ease::OutFlash); break;
        default: break;
    }
}

std::string ResourcePanel_C::IntParseToString(int64_t value) { return MoneyText::Format(value); }
