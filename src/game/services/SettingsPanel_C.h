#pragma once
// The garage's settings panel: sound on or off (the master volume), the player's avatar (one of
// the racers' flags), the privacy-policy page, and in development builds two buttons that add
// money and gems. Every change is saved at once.
// Scene set-up: settingsView, buttonImage with soundOn / soundOff, playerAvatar, ingameData (the
// race data, whose countryIcons are the avatar pictures; at least one).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "engine/Behaviour.h"

namespace engine {
class Image;
struct Sprite;
class UIView;
}  // namespace engine

struct GamePlayDataHolder;

class SettingsPanel_C : public engine::Behaviour {
public:
    using Picture = std::shared_ptr<const engine::Sprite>;

    engine::UIView* settingsView = nullptr;
    engine::Image* buttonImage = nullptr;
    Picture soundOn;
    Picture soundOff;
    int32_t playerAvatarIndex = 0;
    engine::Image* playerAvatar = nullptr;
    const GamePlayDataHolder* ingameData = nullptr;
    std::string privacyPolicyUrl = build_settings::kPrivacyPolicyUrl;

    void Awake() override;
    void OnEnable() override;

    void OnSoundButtonClicked();
    void OnVibrateButtonClicked();
    void Increment();
    void Decrement();
    void ChangePlayerAvatar();
    void AddMoney();
    void AddGems();
    void HideSettingsPanel();
    void SendSettingsPanelOpenEvent();
    void SendSettingsPanelCloseEvent();

    // The saved sound setting on the master volume (at start and on every change).
    static void ApplySoundSetting();

private:
    void ShowSoundPicture();
    void ShowAvatar(bool pop);
    int32_t AvatarCount() const;
};
