/*
 * Builds the garage's panels under one full-size root and gathers their handles in a Panels
 * struct. The dashboard is an empty view in the same group as the coming-soon card, the settings
 * and the loot panel. The settings panel is given a pointer to the flag list that AvatarFlags
 * keeps. The development panel is built last and only when kDevControls is set.
 */
#include "content/garage/areas/PanelsArea.h"

#include <string>

#include "BuildSettings.h"
#include "content/garage/GarageArt.h"
#include "content/rewards/RewardArt.h"
#include "content/garage/GarageWidgets.h"
#include "content/ui/UiKit.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/race/GamePlayDataHolder.h"

using namespace engine;
using namespace content::ui;
using namespace content::garage_ui;

namespace content::garage_areas {
namespace {

// Makes a card that has a title, an icon and an OK button but no behaviour: no listener is added
// here, and the button is returned for the caller to connect. The returned fields are filled by
// position, view first and then close.
ComingSoonPanel BuildComingSoon(Transform* parent, const std::string& name, const std::string& title,
                                const Picture& icon, Color color) {
    Image* card = nullptr;
    const Vec2 cardSize{860, 820};
    UIView* view = MakeModalView(name, parent, cardSize, Color::Hex(0xF4F7FD), card, kPanelGroup);
    Transform* c = card->transform();
    MakeRibbon(c, title, color);
    MakePicture("Icon", c, {0.5f, 0.62f}, {0, 0}, {260, 260}, icon);
    Ink("ComingSoon", c, {0.5f, 0.40f}, {0, 0}, {760, 90}, "COMING SOON", 66, color);
    Ink("Body", c, {0.5f, 0.29f}, {0, 0}, {760, 70}, "Arrives with the next update.", 40, Palette::Muted);
    const Vec2 backSize{420, 120};
    Button* back = MakeButton("CloseButton", view->transform(), {0.5f, 0.5f}, OnCard(cardSize, {0.5f, 0}, {0, 110}),
                              backSize, "OK", Palette::Go, 56, nullptr, ButtonFace(backSize));
    return {view, back};
}

// The avatars: the racers' flags, for the whole run.
const GamePlayDataHolder& AvatarFlags() {
    // Filled on the first call and kept until the program ends. The settings panel stores the
    // address, so a local or temporary holder would leave it with a dangling pointer; building the
    // garage again reuses the same object.
    static const GamePlayDataHolder flags = [] {
        GamePlayDataHolder d;
        d.countryIcons = RewardArt::Get().flags;
        return d;
    }();
    return flags;
}

}  // namespace

Panels BuildPanels(Transform* root) {
    const GarageArt& art = GarageArt::Get();
    Panels p;
    RectTransform* panels = RectTransform::Create("Panels", root);
    Fill(panels);
    Transform* t = panels->transform();

    RectTransform* dashboardRect = RectTransform::Create("Dashboard", t);
    Fill(dashboardRect);
    p.dashboard = dashboardRect->gameObject()->AddComponent<UIView>();
    p.dashboard->SetGroup(kPanelGroup);
    // The dashboard has nothing of its own to animate, so it appears and goes without a
    // transition.
    p.dashboard->SetAnimation(UIView::Animation::None);

    p.settings = BuildSettingsPanel(t, &AvatarFlags());
    p.shop = BuildCarShop(t);
    p.upgrade = BuildComingSoon(t, "UpgradePanel", "UPGRADES", art.cart, Palette::Accent);
    p.wheel = BuildWheelPanel(t);
    p.dailyWheel = BuildDailyWheelPanel(t);
    p.loot = BuildLootPanel(t);

    // Without development controls the function ends here, and testSettings and addCoins stay
    // null. Code that uses either has to check for null or for the same build flag.
    if constexpr (!build_settings::kDevControls) return p;
    Image* devCard = nullptr;
    // Unlike the panels above, this one is given no group.
    p.testSettings = MakeModalView("TestSettings", t, {700, 420}, Color::Hex(0xF4F7FD), devCard);
    Ink("Title", devCard->transform(), {0.5f, 0.8f}, {0, 0}, {640, 80}, "Test settings", 50);
    const Vec2 addSize{500, 120};
    p.addCoins = MakeButton("AddCoinsButton", devCard->transform(), {0.5f, 0.4f}, {0, 0}, addSize, "+100k",
                            Palette::Accent, 52, art.coin, ButtonFace(addSize));
    return p;
}

}  // namespace content::garage_areas
