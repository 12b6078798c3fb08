/*
 * Applies the panel's buttons to the saved settings and player record, then refreshes what is on
 * screen. Browsing avatars changes only the panel's own index; ChangePlayerAvatar copies it to the
 * player record and saves. OnEnable reads the index back from that record, so a choice that was
 * not confirmed is dropped when the panel is next enabled.
 */
#include "game/services/SettingsPanel_C.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/audio/Audio.h"
#include "engine/platform/UrlOpener.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIView.h"
#include "game/garage/ResourcePanel_C.h"
#include "game/race/GamePlayDataHolder.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/VeltraxAnalytics.h"
#include "game/state/DataManager.h"
#include "game/state/Saturating.h"

namespace {
constexpr float kAvatarPopSeconds = 0.2f;
constexpr int64_t kDevMoney = 3000;
constexpr int64_t kDevGems = 10;
}  // namespace

void SettingsPanel_C::ApplySoundSetting() {
    // Audio may be absent, in which case only the stored setting counts.
    if (engine::Audio* audio = engine::Engine::Current().audio())
        audio->SetMasterVolume(DataManager::gameSettings.isSoundOn ? 1.0f : 0.0f);
}

void SettingsPanel_C::Awake() { ShowSoundPicture(); }

void SettingsPanel_C::OnEnable() {
    ShowSoundPicture();
    // Never below 0, because clamp needs an upper bound no smaller than the lower one. With no
    // pictures, -1 becomes 0.
    const int32_t last = std::max(AvatarCount() - 1, 0);
    // Brings a saved index into the present list: with 5 pictures, a saved 9 becomes 4.
    playerAvatarIndex = std::clamp(DataManager::playerData.playerAvatarIndex, 0, last);
    ShowAvatar(false);
}

void SettingsPanel_C::ShowSoundPicture() {
    if (buttonImage) buttonImage->SetSprite(DataManager::gameSettings.isSoundOn ? soundOn : soundOff);
}

void SettingsPanel_C::OnSoundButtonClicked() {
    GameSettings& s = DataManager::gameSettings;
    s.isSoundOn = !s.isSoundOn;
    ApplySoundSetting();
    ShowSoundPicture();
    DataManager::SaveData();
}

// Opens the privacy-policy page; no vibration setting is involved.
void SettingsPanel_C::OnVibrateButtonClicked() { engine::UrlOpener::Open(privacyPolicyUrl); }

void SettingsPanel_C::Increment() {
    // Stops at the last picture instead of wrapping round. The pop below plays even when the index
    // did not move.
    if (playerAvatarIndex < AvatarCount() - 1) ++playerAvatarIndex;
    ShowAvatar(true);
}

void SettingsPanel_C::Decrement() {
    if (playerAvatarIndex > 0) --playerAvatarIndex;
    ShowAvatar(true);
}

void SettingsPanel_C::ShowAvatar(bool pop) {
    // With an empty list even index 0 would be out of range.
    if (!playerAvatar || AvatarCount() == 0) return;
    playerAvatar->SetSprite(ingameData->countryIcons[static_cast<size_t>(playerAvatarIndex)]);
    if (!pop) return;
    engine::Transform* t = playerAvatar->transform();
    // Ends a pop still running from a quick earlier click, so that two tweens do not drive the
    // same scale.
    engine::Tweens::KillAll(t);
    t->SetLocalScale({0, 0, 0});
    engine::Tweens::Scale(t, {1, 1, 1}, kAvatarPopSeconds).SetEase(engine::Ease::Linear);
}

int32_t SettingsPanel_C::AvatarCount() const {
    return ingameData ? static_cast<int32_t>(ingameData->countryIcons.size()) : 0;
}

void SettingsPanel_C::ChangePlayerAvatar() {
    DataManager::playerData.playerAvatarIndex = playerAvatarIndex;
    DataManager::SaveData();
}

void SettingsPanel_C::AddMoney() {
    PlayerData& p = DataManager::playerData;
    // Uses SaturatingAdd so that a balance near the type's limit does not overflow.
    p.money = SaturatingAdd(p.money, kDevMoney);
    DataManager::SaveData();
    // Refreshes the resource display, which reads the new balance only after it has been stored.
    ResourcePanel_C::UpdatePlayerResources();
}

void SettingsPanel_C::AddGems() {
    PlayerData& p = DataManager::playerData;
    p.gems = SaturatingAdd(p.gems, kDevGems);
    DataManager::SaveData();
    ResourcePanel_C::UpdatePlayerResources();
}

void SettingsPanel_C::HideSettingsPanel() {
    if (settingsView) settingsView->Hide();
    // Sent even when no view is assigned.
    SendSettingsPanelCloseEvent();
}

void SettingsPanel_C::SendSettingsPanelOpenEvent() {
    if (AnalyticsManager::instance) AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::settingsPanelOpen);
}

void SettingsPanel_C::SendSettingsPanelCloseEvent() {
    if (AnalyticsManager::instance) AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::settingsPanelClose);
}
