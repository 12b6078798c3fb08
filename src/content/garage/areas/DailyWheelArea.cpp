#include "content/garage/areas/DailyWheelArea.h"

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

constexpr Vec2 kCard{1000, 1560};
constexpr float kWheel = 640;

// Sector k (REWARD_1 .. REWARD_6) sits k x 60 degrees counter-clockwise from the top: the wheel
// turns clockwise and rests with the won sector under the pointer.
Text* SectorContent(Transform* wheel, int sector, const Picture& icon, const std::string& caption) {
    RectTransform* arm = MakeRect("Sector" + std::to_string(sector + 1), wheel, {0.5f, 0.5f}, {0, 0}, {10, 10});
    arm->transform()->SetLocalEulerAngles({0, 0, 60.0f * static_cast<float>(sector)});
    MakePicture("Icon", arm->transform(), {0.5f, 0.5f}, {0, 220}, {96, 96}, icon);
    return MakeLabel("Amount", arm->transform(), {0.5f, 0.5f}, {0, 140}, {190, 64}, caption, 44);
}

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

    RectTransform* stand = MakeRect("Stand", c, {0.5f, 0.62f}, {0, 0}, {kWheel, kWheel});
    MakePicture("Rim", stand->transform(), {0.5f, 0.5f}, {0, 0}, {kWheel * 1.12f, kWheel * 1.12f}, rewards.wheelRim);
    Image* face = MakePicture("Wheel", stand->transform(), {0.5f, 0.5f}, {0, 0}, {kWheel, kWheel}, rewards.dailyFace);
    wheel->spinWheelObject = face->transform();
    Transform* w = face->transform();
    SectorContent(w, 0, art.gem, "20");
    wheel->reward1Text = SectorContent(w, 1, art.coin, "0");
    SectorContent(w, 2, art.giftBox, "x1");
    wheel->reward2Text = SectorContent(w, 3, art.coin, "0");
    SectorContent(w, 4, art.gem, "100");
    wheel->reward3Text = SectorContent(w, 5, art.coin, "0");
    MakePicture("Pointer", stand->transform(), {0.5f, 0.5f}, {0, 332}, {84, 112}, rewards.pointer);

    const Vec2 wide{620, 130};
    Button* free = MakeButton("FreeSpinButton", p.view->transform(), {0.5f, 0.5f}, OnCard(kCard, {0.5f, 0.24f}, {0, 0}), wide, "FREE SPIN", Palette::Go, 60, nullptr,
                              ButtonFace(wide));
    Button* gems = MakeButton("GemsSpinButton", p.view->transform(), {0.5f, 0.5f}, OnCard(kCard, {0.5f, 0.24f}, {0, 0}), wide, "SPIN  5", Palette::Gem, 58, art.gem,
                              ButtonFace(wide));
    free->onClick.AddListener([wheel] { wheel->TurnSpinWheel(); });
    gems->onClick.AddListener(
        [wheel] { wheel->OnClickTurnSpinWheelButton(static_cast<int>(SpinWheel_C::PaidSpinType::GEMS)); });
    wheel->freeButton = free->gameObject();
    wheel->gemsButton = gems->gameObject();
    Ink("NextFree", c, {0.5f, 0.155f}, {-150, 0}, {420, 60}, "Next free spin in", 40, Palette::Muted,
        HorizontalAlign::Right);
    wheel->timerText = Ink("Countdown", c, {0.5f, 0.155f}, {210, 0}, {260, 60}, "24:00:00", 46, Palette::Ink,
                           HorizontalAlign::Left);

    const Vec2 closeSize{420, 120};
    p.close = MakeButton("CloseButton", p.view->transform(), {0.5f, 0.5f}, OnCard(kCard, {0.5f, 0}, {0, 100}),
                         closeSize, "CLOSE", Palette::Danger, 54, nullptr, ButtonFace(closeSize));
    p.close->onClick.AddListener([wheel] { wheel->HideSpinWheelPanel(); });
    return p;
}

}  // namespace content::garage_areas
