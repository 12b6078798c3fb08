/*
 * Builds the strip across the top of the garage screen and hands its live parts to one component.
 * BuildTopBar puts ResourcePanel_C on the bar's own object, then creates the pictures, labels and
 * slider as children and stores each one the component needs in its fields. The values shown here
 * are only starting texts; nothing in this code updates them. The caller gets the component and
 * the settings button back and attaches the button's action itself, since no listener is added
 * here.
 */
#include "content/garage/areas/TopBarArea.h"

#include <utility>

#include "content/garage/GarageArt.h"
#include "content/garage/GarageEffects.h"
#include "content/garage/GarageLayout.h"
#include "content/garage/GarageWidgets.h"
#include "content/ui/FitTextWidth.h"
#include "content/ui/UiKit.h"
#include "engine/GameObject.h"
#include "engine/scene3d/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/garage/ResourcePanel_C.h"

using namespace engine;
using namespace content::ui;
using namespace content::garage_ui;
namespace L = content::garage_layout;

namespace content::garage_areas {

TopBar BuildTopBar(Transform* root) {
    const GarageArt& art = GarageArt::Get();
    Image* bar = Panel("TopBar", root, At(L::kTopBarCentre), {0, 0}, L::kTopBarSize, L::kBarBack, art.panel);
    bar->SetRaycastTarget(false);
    Transform* t = bar->transform();
    // Turns a canvas x into an offset from the bar's middle, taken to be at 540: x(92) gives -448
    // and x(790) gives 250.
    auto x = [](float canvasX) { return canvasX - 540.0f; };
    auto* panel = bar->gameObject()->AddComponent<ResourcePanel_C>();

    MakePicture("LevelStar", t, {0.5f, 0.5f}, {x(92), 0}, {136, 136}, art.star);
    panel->playerLevel = MakeLabel("LevelNumber", t, {0.5f, 0.5f}, {x(92), -4}, {110, 80}, "1", 54);

    RectTransform* xp = MakeRect("XpBar", t, {0.5f, 0.5f}, {x(262), -2}, {200, 36});
    Image* xpTrack = xp->gameObject()->AddComponent<Image>();
    xpTrack->SetSprite(art.pill);
    xpTrack->SetSliced(true);
    xpTrack->SetColor(L::kTrack);
    Image* xpFill = Panel("Fill", xp->transform(), {0, 0}, {0, 0}, {0, 0}, L::kXp, art.pill);
    // With both anchors on the left edge and a zero size delta, the fill starts as a strip of no
    // width over the full height of the track.
    xpFill->rectTransform()->SetAnchors({0, 0}, {0, 1});
    xpFill->rectTransform()->SetSizeDelta({0, 0});
    xpFill->rectTransform()->SetPivot({0, 0.5f});
    xpFill->rectTransform()->SetAnchoredPosition({0, 0});
    xpFill->SetRaycastTarget(false);
    auto* slider = xp->gameObject()->AddComponent<Slider>();
    slider->SetFillRect(xpFill->rectTransform());
    // The slider only displays progress, so it must not react to dragging.
    slider->SetInteractable(false);
    xpTrack->SetRaycastTarget(false);
    panel->playerXpSlider = slider;
    MakeLabel("XpCaption", t, {0.5f, 0.5f}, {x(262), 38}, {200, 40}, "LEVEL", 28, Color{1, 1, 1, 0.85f});

    Image* coins = Panel("CoinsPill", t, {0.5f, 0.5f}, {x(530), 0}, {272, 84}, L::kTrack, art.pill);
    coins->SetRaycastTarget(false);
    Image* coinIcon = MakePicture("CoinIcon", coins->transform(), {0, 0.5f}, {10, 0}, {100, 100}, art.coin);
    panel->coinIconTransform = coinIcon->transform();
    panel->playerCoins = MakeLabel("Coins", coins->transform(), {0.5f, 0.5f}, {40, 0}, {180, 80}, "0", 44,
                                   L::kCoinText, HorizontalAlign::Center);
    // The glow hangs from the icon rather than the pill, so it stays with the icon if that moves.
    panel->coinGlow = MakeUiParticles("CoinGlow", coinIcon->transform(), {0.5f, 0.5f}, {0, 0}, {10, 10}, art.glow, 1);

    Image* gems = Panel("GemsPill", t, {0.5f, 0.5f}, {x(790), 0}, {206, 84}, L::kTrack, art.pill);
    gems->SetRaycastTarget(false);
    Image* gemIcon = MakePicture("GemIcon", gems->transform(), {0, 0.5f}, {8, 0}, {92, 92}, art.gem);
    panel->gemIconTransform = gemIcon->transform();
    panel->playerGems = MakeLabel("Gems", gems->transform(), {0.5f, 0.5f}, {34, 0}, {124, 80}, "0", 44,
                                  Palette::White);
    // Long amounts shrink to fit their pill.
    for (auto [label, size] : {std::pair{panel->playerCoins, 44.0f}, std::pair{panel->playerGems, 44.0f}}) {
        // Runs after both labels exist, because it reads them back from the panel's fields; 44
        // repeats the size they were created with, so short amounts keep it.
        auto* fit = label->gameObject()->AddComponent<FitTextWidth>();
        fit->text = label;
        fit->maxFontSize = size;
    }
    panel->gemsGlow = MakeUiParticles("GemGlow", gemIcon->transform(), {0.5f, 0.5f}, {0, 0}, {10, 10}, art.glow, 2);
    // Both counters get the same effect settings, so a change to CounterGlow alters the two alike.
    for (ParticleSystem* glow : {panel->coinGlow, panel->gemsGlow})
        glow->settings() = EffectSettings(GarageEffect::CounterGlow);

    // The button and its face take the same size, so change it here only.
    const Vec2 settingsSize{104, 104};
    Button* settings = MakeButton("SettingsButton", t, {0.5f, 0.5f}, {x(968), 0}, settingsSize, "", Palette::Sky, 40,
                                  art.gear, ButtonFace(settingsSize));
    return {panel, settings};
}

}  // namespace content::garage_areas
