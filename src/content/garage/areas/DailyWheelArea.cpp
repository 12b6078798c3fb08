/*
 * Builds the daily wheel's modal view and wires it completely, so the caller only has to show it.
 * SpinWheel_C sits on the view and receives the turning face, the coin captions, both spin buttons
 * and the countdown. The buttons' handlers call back into that component, which also does the
 * closing.
 */
#include "content/garage/areas/DailyWheelArea.h"

#include "content/garage/areas/WheelParts.h"

#include <string>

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
#include "game/progression/SpinWheel_C.h"

using namespace engine;
using namespace content::ui;
using namespace content::garage_ui;

namespace content::garage_areas {
namespace {

// The modal view and the OnCard calls must use the same size, or the buttons would no longer line
// up with the card.
constexpr Vec2 kCard{1000, 1560};

}  // namespace

DailyWheelPanel BuildDailyWheelPanel(Transform* parent) {
    const GarageArt& art = GarageArt::Get();
    const RewardArt& rewards = RewardArt::Get();
    DailyWheelPanel p;
    Image* card = nullptr;
    p.view = MakeModalView("DailyWheelPanel", parent, kCard, Color::Hex(0xF4F7FD), card, kPanelGroup);
    Transform* c = card->transform();
    MakeRibbon(c, "DAILY WHEEL", Palette::Go);
    auto* wheel = p.view->gameObject()->AddComponent<SpinWheel_C>();
    p.wheel = wheel;
    wheel->panelView = p.view;

    // Sector k (REWARD_1 .. REWARD_6) sits k x 60 degrees counter-clockwise from the top: the wheel
    // turns clockwise and rests with the won sector under the pointer.
    const WheelStand stand = BuildWheelStand(c, rewards.dailyFace, false, 1,
                                             {{{art.gem, "20"}, {art.coin, "0"}, {art.giftBox, "x1"}, {art.coin, "0"},
                                               {art.gem, "100"}, {art.coin, "0"}}});
    wheel->spinWheelObject = stand.face->transform();
    // Reward text n takes caption 2n - 1, giving 1, 3 and 5: the coin sectors, which are built
    // with "0" and get their amounts later. The gem and gift captions are not handed over.
    wheel->reward1Text = stand.captions[1];
    wheel->reward2Text = stand.captions[3];
    wheel->reward3Text = stand.captions[5];

    const Vec2 wide{620, 130};
    Button* free = MakeButton("FreeSpinButton", p.view->transform(), {0.5f, 0.5f}, OnCard(kCard, {0.5f, 0.24f}, {0, 0}), wide, "FREE SPIN", Palette::Go, 60, nullptr,
                              ButtonFace(wide));
    Button* gems = MakeButton("GemsSpinButton", p.view->transform(), {0.5f, 0.5f}, OnCard(kCard, {0.5f, 0.24f}, {0, 0}), wide, "SPIN  5", Palette::Gem, 58, art.gem,
                              ButtonFace(wide));
    // The free button starts the turn directly, while the gem button goes through the paid entry
    // point with its spin type.
    free->onClick.AddListener([wheel] { wheel->TurnSpinWheel(); });
    gems->onClick.AddListener(
        [wheel] { wheel->OnClickTurnSpinWheelButton(static_cast<int>(SpinWheel_C::PaidSpinType::GEMS)); });
    // Both buttons occupy the same place, so the wheel gets their objects to show the one that
    // applies.
    wheel->freeButton = free->gameObject();
    wheel->gemsButton = gems->gameObject();
    // The countdown and its caption show while the free turn waits.
    wheel->timerText = Ink("Countdown", c, {0.5f, 0.155f}, {210, 0}, {260, 60}, "24:00:00", 46, Palette::Ink,
                           HorizontalAlign::Left);
    // As a child of the countdown, the caption appears and disappears with it. Measured from the
    // card's middle line, the countdown spans 80 to 340 and the caption -350 to 70, leaving a gap
    // of 10.
    Ink("Caption", wheel->timerText->transform(), {0, 0.5f}, {-220, 0}, {420, 60}, "Next free spin in", 40,
        Palette::Muted, HorizontalAlign::Right);

    const Vec2 closeSize{420, 120};
    p.close = MakeButton("CloseButton", p.view->transform(), {0.5f, 0.5f}, OnCard(kCard, {0.5f, 0}, {0, 100}),
                         closeSize, "CLOSE", Palette::Danger, 54, nullptr, ButtonFace(closeSize));
    p.close->onClick.AddListener([wheel] { wheel->HideSpinWheelPanel(); });
    return p;
}

}  // namespace content::garage_areas
