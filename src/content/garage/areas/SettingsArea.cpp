/*
 * Builds the settings panel and connects each button to a method of the SettingsPanel_C component,
 * which holds the pictures and the avatar list it needs. A press goes from the button through a
 * small listener to that component; nothing is decided or saved here. The development build has a
 * taller card with an extra row of buttons, so the heights of the rows are chosen by the same
 * build flag.
 */
#include "content/garage/areas/SettingsArea.h"

#include "BuildSettings.h"
#include "content/garage/GarageArt.h"
#include "content/garage/GarageWidgets.h"
#include "content/rewards/RewardArt.h"
#include "content/ui/UiKit.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/services/SettingsPanel_C.h"

using namespace engine;
using namespace content::ui;
using namespace content::garage_ui;

namespace content::garage_areas {

// Keeps only the pointer to avatars and does not copy the list. The view, the component and the
// close button go back to the caller, while the other buttons are reachable only as objects in the
// scene.
SettingsPanel BuildSettingsPanel(Transform* parent, const GamePlayDataHolder* avatars) {
    const GarageArt& art = GarageArt::Get();
    const RewardArt& rewards = RewardArt::Get();
    SettingsPanel p;
    Image* card = nullptr;
    // Rows are placed by fractions of this height, so a change here moves them all. The fractions
    // below come in pairs that keep each row about as far from the top in both builds: sound is
    // 288 below it at 0.80 of 1440, and 285 at 0.77 of 1240.
    const Vec2 cardSize{920, build_settings::kDevControls ? 1440.0f : 1240.0f};
    p.view = MakeModalView("SettingsPanel", parent, cardSize, Color::Hex(0xF4F7FD), card, kPanelGroup);
    Transform* c = card->transform();
    MakeRibbon(c, "SETTINGS", Palette::Sky);
    auto* panel = p.view->gameObject()->AddComponent<SettingsPanel_C>();
    p.panel = panel;
    panel->settingsView = p.view;
    panel->ingameData = avatars;
    // Both pictures are handed over so that the component can swap the one on the round button
    // when the sound is switched.
    panel->soundOn = rewards.soundOn;
    panel->soundOff = rewards.soundOff;

    // Sound: a round button whose picture says whether sound is on.
    const float soundY = build_settings::kDevControls ? 0.80f : 0.77f;
    Ink("SoundCaption", c, {0.5f, soundY}, {-140, 0}, {360, 80}, "SOUND", 56, Palette::Ink, HorizontalAlign::Left);
    // The button hangs from the view while its caption is on the card. OnCard takes the same card
    // size and soundY, so the two stay on one row only as long as both use these values.
    Button* sound = MakeButton("SoundButton", p.view->transform(), {0.5f, 0.5f}, OnCard(cardSize, {0.5f, soundY}, {200, 0}), {150, 150}, "", Palette::Sky, 40, nullptr,
                               art.circle);
    panel->buttonImage = MakePicture("Picture", sound->transform(), {0.5f, 0.5f}, {0, 0}, {104, 104}, rewards.soundOn);
    // The listeners capture the component's raw pointer, so the buttons must not be pressed once
    // it is gone. Here both live under the same view.
    sound->onClick.AddListener([panel] { panel->OnSoundButtonClicked(); });

    // The avatar: the chosen flag between two arrows, and a save button.
    const float avatarY = build_settings::kDevControls ? 0.58f : 0.52f;
    Ink("AvatarCaption", c, {0.5f, avatarY}, {0, 180}, {800, 70}, "YOUR FLAG", 48, Palette::Muted);
    Image* frame = Panel("AvatarFrame", c, {0.5f, avatarY}, {0, 0}, {330, 236}, Color::Hex(0xE4EAF5), art.panelSmall);
    frame->SetRaycastTarget(false);
    // The guard matters because indexing an empty list is undefined; with no flags the frame
    // starts without a picture. The first flag comes from RewardArt and not from avatars, so it
    // matches the list the arrows work on only if both hold the same flags in the same order.
    panel->playerAvatar = MakePicture("Avatar", frame->transform(), {0.5f, 0.5f}, {0, 0}, {288, 192},
                                      rewards.flags.empty() ? nullptr : rewards.flags[0]);
    const Vec2 arrow{130, 130};
    Button* previous = MakeButton("PreviousAvatarButton", p.view->transform(), {0.5f, 0.5f}, OnCard(cardSize, {0.5f, avatarY}, {-280, 0}), arrow, "<", Palette::Accent,
                                  70, nullptr, ButtonFace(arrow));
    Button* next = MakeButton("NextAvatarButton", p.view->transform(), {0.5f, 0.5f}, OnCard(cardSize, {0.5f, avatarY}, {280, 0}), arrow, ">", Palette::Accent, 70,
                              nullptr, ButtonFace(arrow));
    previous->onClick.AddListener([panel] { panel->Decrement(); });
    next->onClick.AddListener([panel] { panel->Increment(); });
    const Vec2 saveSize{360, 110};
    Button* save = MakeButton("SaveAvatarButton", p.view->transform(), {0.5f, 0.5f}, OnCard(cardSize, {0.5f, avatarY}, {0, -190}), saveSize, "SAVE", Palette::Go, 52,
                              nullptr, ButtonFace(saveSize));
    // The arrows and SAVE call separate methods, so choosing a flag and keeping it are two steps
    // for the component.
    save->onClick.AddListener([panel] { panel->ChangePlayerAvatar(); });

    // The privacy page.
    const float privacyY = build_settings::kDevControls ? 0.33f : 0.24f;
    const Vec2 wide{600, 120};
    Button* privacy = MakeButton("PrivacyButton", p.view->transform(), {0.5f, 0.5f}, OnCard(cardSize, {0.5f, privacyY}, {0, 0}), wide, "PRIVACY POLICY", Palette::Sky,
                                 46, rewards.privacy, ButtonFace(wide));
    // This is the only control on the panel that calls OnVibrateButtonClicked, so a change to that
    // method changes what the privacy button does.
    privacy->onClick.AddListener([panel] { panel->OnVibrateButtonClicked(); });

    if constexpr (build_settings::kDevControls) {
        // Development controls: not in the release build.
        const Vec2 dev{330, 110};
        // The labels are plain text. The amounts actually given are up to AddMoney and AddGems, so
        // a change there needs the label changed as well. These two buttons sit directly on the
        // card and use its fractions without OnCard.
        Button* money = MakeButton("AddMoneyButton", c, {0.5f, 0.18f}, {-180, 0}, dev, "+3000", Palette::Accent, 46,
                                   art.coin, ButtonFace(dev));
        Button* gems = MakeButton("AddGemsButton", c, {0.5f, 0.18f}, {180, 0}, dev, "+10", Palette::Gem, 46, art.gem,
                                  ButtonFace(dev));
        money->onClick.AddListener([panel] { panel->AddMoney(); });
        gems->onClick.AddListener([panel] { panel->AddGems(); });
    }

    const Vec2 closeSize{420, 120};
    p.close = MakeButton("CloseButton", p.view->transform(), {0.5f, 0.5f}, OnCard(cardSize, {0.5f, 0}, {0, 100}),
                         closeSize, "CLOSE", Palette::Danger, 54, nullptr, ButtonFace(closeSize));
    // Closing goes through the component and not straight to the view. The button is also
    // returned, so the caller can add a listener of its own.
    p.close->onClick.AddListener([panel] { panel->HideSettingsPanel(); });
    return p;
}

}  // namespace content::garage_areas
