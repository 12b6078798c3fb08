#include "content/garage/areas/PopupsArea.h"

#include <string>

#include "content/garage/GarageArt.h"
#include "content/garage/GarageLayout.h"
#include "content/garage/GarageWidgets.h"
#include "content/garage/ShowCarName.h"
#include "content/ui/UiKit.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/garage/CarUnlockedPopup_C.h"
#include "game/progression/XpLevelPopup_C.h"

using namespace engine;
using namespace content::ui;
using namespace content::garage_ui;
namespace L = content::garage_layout;

namespace content::garage_areas {
namespace {

// Puts the component on the view's own object and fills its fields as the parts are made. A part
// added to the component needs its pointer set here, or the field keeps its default.
CarUnlockedPopup_C* BuildCarUnlockedPopup(Transform* parent) {
    const GarageArt& art = GarageArt::Get();
    Image* card = nullptr;
    const Vec2 cardSize{880, 1060};
    UIView* view = MakeModalView("CarUnlockedPopup", parent, cardSize, Color::Hex(0xF4F7FD), card);
    auto* popup = view->gameObject()->AddComponent<CarUnlockedPopup_C>();
    popup->popupView = view;
    Transform* c = card->transform();
    MakeRibbon(c, "NEW CAR!", Palette::Go);
    MakePicture("Glow", c, {0.5f, 0.64f}, {0, 0}, {620, 620}, art.glow, Color{1, 0.85f, 0.3f, 0.9f});
    // No picture yet: the car differs each time, so carImage is handed to the component to be set
    // later.
    popup->carImage = MakePicture("CarImage", c, {0.5f, 0.64f}, {0, 0}, {600, 380}, nullptr);
    // The car's name is not a field of the popup. A ShowCarName on the card holds the text, the
    // same component the show room's name label uses.
    auto* name = c->gameObject()->AddComponent<ShowCarName>();
    name->text = Ink("CarName", c, {0.5f, 0.40f}, {0, 0}, {800, 80}, "", 58);
    Ink("SpeedCaption", c, {0.5f, 0.30f}, {-250, 0}, {200, 60}, "SPEED", 38, Palette::Muted, HorizontalAlign::Left);
    popup->speedSlider = MakeBar("SpeedBar", c, {0.5f, 0.30f}, {90, 0}, {440, 42}, L::kSpeed);
    Ink("AccelCaption", c, {0.5f, 0.23f}, {-250, 0}, {200, 60}, "ACCEL", 38, Palette::Muted, HorizontalAlign::Left);
    popup->accelarationSlider = MakeBar("AccelBar", c, {0.5f, 0.23f}, {90, 0}, {440, 42}, L::kAccel);
    const Vec2 closeSize{480, 130};
    popup->closeButton = MakeButton("CloseButton", view->transform(), {0.5f, 0.5f},
                                    OnCard(cardSize, {0.5f, 0}, {0, 110}), closeSize, "AWESOME!", Palette::Go, 58,
                                    nullptr, ButtonFace(closeSize));
    return popup;
}

// Besides the popup, gives back through the two reference parameters the transforms of the coins
// and gems boxes, which are the starting points for the flying rewards. Both are set on every
// call, whatever they held before.
XpLevelPopup_C* BuildXpLevelPopup(Transform* parent, Transform*& coinsFrom, Transform*& gemsFrom) {
    const GarageArt& art = GarageArt::Get();
    Image* card = nullptr;
    const Vec2 cardSize{880, 1120};
    UIView* view = MakeModalView("XpLevelPopup", parent, cardSize, Color::Hex(0xF4F7FD), card);
    auto* popup = view->gameObject()->AddComponent<XpLevelPopup_C>();
    popup->popupView = view;
    Transform* c = card->transform();
    MakeRibbon(c, "LEVEL UP!", Palette::Gem);
    MakePicture("Glow", c, {0.5f, 0.73f}, {0, 0}, {460, 460}, art.glow, Color{1, 0.85f, 0.3f, 0.9f});
    MakePicture("Star", c, {0.5f, 0.73f}, {0, 0}, {320, 320}, art.star);
    popup->xpLevelCount = MakeLabel("Level", c, {0.5f, 0.73f}, {0, -8}, {260, 160}, "2", 120);

    // Makes one reward box and writes its amount text straight into the popup field passed as
    // text, so the field is set as soon as the call returns. The boxes are 240 wide and placed 265
    // apart, which leaves a gap of 25 and makes the row 770 wide on a card of 880.
    auto reward = [&](const std::string& name, float x, const Picture& icon, Color color, Text*& text) {
        Image* box = Panel(name, c, {0.5f, 0.47f}, {x, 0}, {240, 220}, L::kCardShade, art.panelSmall);
        // The box is only for show and should not catch touches.
        box->SetRaycastTarget(false);
        MakePicture("Icon", box->transform(), {0.5f, 0.62f}, {0, 0}, {110, 110}, icon);
        text = Ink("Amount", box->transform(), {0.5f, 0.0f}, {0, 42}, {230, 70}, "0", 50, color);
        return box;
    };
    Image* coins = reward("CoinsReward", -265, art.coin, Color::Hex(0xC77A00), popup->coinsRewardText);
    Image* gems = reward("GemsReward", 0, art.gem, Palette::Gem, popup->gemsRewardText);
    Image* slots = reward("SlotReward", 265, art.bay, Palette::Sky, popup->slotsRewardText);
    // The plus has the same anchor and size as the bay icon, so it lies right over it and reads as
    // one more slot.
    Ink("Plus", slots->transform(), {0.5f, 0.62f}, {0, 0}, {110, 110}, "+", 80, Palette::Sky);
    Ink("Caption", slots->transform(), {0.5f, 1.0f}, {0, -22}, {230, 40}, "SLOTS", 28, Palette::Muted);
    Ink("Caption", coins->transform(), {0.5f, 1.0f}, {0, -22}, {230, 40}, "COINS", 28, Palette::Muted);
    Ink("Caption", gems->transform(), {0.5f, 1.0f}, {0, -22}, {230, 40}, "GEMS", 28, Palette::Muted);
    // The component gets each box as a whole object, so it can hide a reward together with its
    // icon, caption and amount.
    popup->coinsReward = coins->gameObject();
    popup->gemsReward = gems->gameObject();
    popup->slotObject = slots->gameObject();
    coinsFrom = coins->transform();
    gemsFrom = gems->transform();

    // A bare panel is turned into a button with AttachButton because its face is made of several
    // parts: the video icon and "x3" are placed from the left edge, the coin and the amount from
    // the middle. The amount is a starting "0" and is kept in reward3xCoins.
    Image* video = Panel("Reward3xButton", c, {0.5f, 0.22f}, {0, 0}, {620, 128}, Palette::Gem, art.panelSmall);
    popup->reward3xButton = AttachButton(video);
    MakePicture("VideoIcon", video->transform(), {0, 0.5f}, {62, 0}, {84, 84}, art.video);
    MakeLabel("Times3", video->transform(), {0, 0.5f}, {170, 0}, {110, 100}, "x3", 56);
    MakePicture("CoinIcon", video->transform(), {0.5f, 0.5f}, {40, 0}, {74, 74}, art.coin);
    popup->reward3xCoins = MakeLabel("Amount", video->transform(), {0.5f, 0.5f}, {190, 0}, {200, 100}, "0", 52,
                                     L::kCoinText, HorizontalAlign::Left);
    const Vec2 closeSize{480, 130};
    popup->closeButton = MakeButton("CloseButton", view->transform(), {0.5f, 0.5f},
                                    OnCard(cardSize, {0.5f, 0}, {0, 100}), closeSize, "COLLECT", Palette::Go, 58,
                                    nullptr, ButtonFace(closeSize));
    return popup;
}

}  // namespace

// Both banners sit at the centre of the board and are built inactive; showing one means activating
// its object. Their panels ignore touches, so a banner does not take presses meant for the board.
Notices BuildNotices(Transform* root) {
    const GarageArt& art = GarageArt::Get();
    RectTransform* notices = RectTransform::Create("Notices", root);
    Fill(notices);
    Image* full = Panel("GarageFull", notices->transform(), At(L::kBoardCentre), {0, 0}, {700, 140}, Palette::Danger,
                        art.panel);
    full->SetRaycastTarget(false);
    MakeLabel("Text", full->transform(), {0.5f, 0.5f}, {0, 0}, {680, 130}, "GARAGE IS FULL!", 62);
    full->gameObject()->SetActive(false);

    Image* last = Panel("LastModelReached", notices->transform(), At(L::kBoardCentre), {0, 0}, {860, 170},
                        Palette::Accent, art.panel);
    last->SetRaycastTarget(false);
    Text* lastText = MakeLabel("Text", last->transform(), {0.5f, 0.5f}, {0, 0}, {820, 150},
                               "LAST MODEL REACHED!\nNo car beyond this one.", 48);
    // The text has its own line break; wrapping also lets a line wider than the 820 box break
    // instead of running out of it.
    lastText->SetWrap(true);
    last->gameObject()->SetActive(false);

    // Filled by position, and both fields have the same type, so swapping them would still compile
    // and show the wrong banner. The order must follow the Notices struct.
    return {full->gameObject(), last->gameObject()};
}

Popups BuildPopups(Transform* root) {
    RectTransform* popups = RectTransform::Create("Popups", root);
    Fill(popups);
    Popups p;
    p.carUnlocked = BuildCarUnlockedPopup(popups->transform());
    // The last two arguments are output parameters that fill p's own fields, so p has to exist
    // before the call.
    p.xpLevel = BuildXpLevelPopup(popups->transform(), p.coinsFrom, p.gemsFrom);
    return p;
}

}  // namespace content::garage_areas
