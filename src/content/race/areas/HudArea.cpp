#include "content/race/areas/HudArea.h"

#include "content/race/RaceArt.h"
#include "content/race/RaceLayout.h"
#include "content/ui/UiKit.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/race/CheerTransition_C.h"

using namespace engine;
using namespace content::ui;
namespace L = content::race_layout;

namespace content::race_areas {
namespace {

UIView* View(const char* name, Transform* parent, Vec2 anchor, Vec2 offset, Vec2 size, UIView::Animation anim) {
    RectTransform* r = MakeRect(name, parent, anchor, offset, size);
    auto* v = r->gameObject()->AddComponent<UIView>();
    v->SetAnimation(anim, 0.2f);
    return v;
}

}  // namespace

Hud BuildHud(Transform* canvas) {
    const RaceArt& art = RaceArt::Get();
    Hud h;

    // While racing: coins top left, rank top right, progress along the top.
    h.inGame = View("InGameHud", canvas, {0.5f, 0.5f}, {0, 0}, {1080, 1920}, UIView::Animation::Fade);
    Fill(RectTransform::Of(h.inGame->gameObject()));
    Transform* hud = h.inGame->transform();
    MakePanel("CashPanel", hud, {0.2f, 0.955f}, {0, 0}, {360, 110}, Color{0.1f, 0.14f, 0.24f, 0.7f}, 55);
    MakePicture("CashIcon", hud, {0.2f, 0.955f}, {-125, 0}, {86, 86}, art.coin);
    h.cash = MakeLabel("RaceCoins", hud, {0.2f, 0.955f}, {40, 0}, {250, 100}, "0", 64, Palette::Accent);
    MakePanel("RankPanel", hud, {0.82f, 0.955f}, {0, 0}, {300, 110}, Color{0.1f, 0.14f, 0.24f, 0.7f}, 55);
    MakeLabel("RankCaption", hud, {0.82f, 0.955f}, {-70, 0}, {150, 80}, "RANK", 40, Palette::White);
    h.rank = MakeLabel("Rank", hud, {0.82f, 0.955f}, {70, 0}, {130, 100}, "15", 70, Palette::White);
    MakePanel("ProgressTrack", hud, {0.5f, 0.905f}, {0, 0}, {900, 34}, Color{0.1f, 0.14f, 0.24f, 0.6f}, 17);
    h.progress = MakePanel("RaceProgress", hud, {0.5f, 0.905f}, {0, 0}, {900, 34}, Palette::Go, 17);
    h.progress->SetFillMethod(FillMethod::Horizontal);
    h.progress->SetFillAmount(0);

    // The joystick: press and drag left or right (the arrow keys and A/D steer it too). It goes
    // with the racing screen when the results come.
    // It takes presses over its whole rect; the pad it shows is only as tall as the bar.
    RectTransform* stick = MakeRect("Joystick", hud, {0.5f, 0.09f}, {0, 0}, L::kJoystickSize);
    Image* base = stick->gameObject()->AddComponent<Image>();
    base->SetColor(Color{1, 1, 1, 0});
    base->SetRaycastTarget(true);
    MakePicture("Pad", base->transform(), {0.5f, 0.5f}, {0, 0}, L::kJoystickPadSize, art.joystickBase);
    h.joystick = base->gameObject()->AddComponent<Joystick>();
    Image* knob = MakePicture("Knob", base->transform(), {0.5f, 0.5f}, {0, 0}, {150, 150}, art.joystickKnob);
    knob->SetColor(Color{1, 1, 1, 0.9f});
    h.joystick->SetHandle(RectTransform::Of(knob->gameObject()));
    h.joystick->SetHandleRange(L::kJoystickSize.x * 0.4f);

    // The eliminator banner.
    h.eliminator = View("EliminatorHud", canvas, {0.5f, 0.8f}, {0, 0}, {760, 150}, UIView::Animation::Scale);
    Image* eb = h.eliminator->gameObject()->AddComponent<Image>();
    eb->SetSprite(art.banner);
    eb->SetSliced(true);
    eb->SetColor(Palette::Danger);
    eb->SetRaycastTarget(false);
    MakeLabel("Eliminated", h.eliminator->transform(), {0.5f, 0.78f}, {0, 0}, {700, 50}, "KNOCKED OUT", 36,
              Palette::White);
    h.eliminatorFlag = MakePicture(
        "EliminatorFlag", h.eliminator->transform(), {0.2f, 0.38f}, {0, 0}, {96, 64}, art.countryFlags.at(0));
    h.eliminatorName = MakeLabel("EliminatorName", h.eliminator->transform(), {0.6f, 0.38f}, {0, 0}, {460, 80}, "",
                                 60, Palette::White);
    h.eliminator->HideImmediate();

    // The cheer banner.
    UIView* cheerView = View("CheerBanner", canvas, {0.5f, 0.68f}, {0, 0}, {800, 140}, UIView::Animation::Fade);
    h.cheer = cheerView->gameObject()->AddComponent<CheerTransition_C>();
    h.cheer->view = cheerView;
    h.cheer->cheerUpText = MakeLabel("CheerText", cheerView->transform(), {0.5f, 0.5f}, {0, 0}, {800, 140}, "", 96,
                                     Palette::Accent);
    cheerView->HideImmediate();

    // The tutorial overlay: a dimmed screen, the hand showing the joystick, and a close button.
    h.tutorial = View("TutorialPanel", canvas, {0.5f, 0.5f}, {0, 0}, {1080, 1920}, UIView::Animation::Fade);
    Fill(RectTransform::Of(h.tutorial->gameObject()));
    Image* dim = h.tutorial->gameObject()->AddComponent<Image>();
    dim->SetColor(Color{0, 0, 0, 0.55f});
    Transform* tut = h.tutorial->transform();
    MakeLabel("TutorialTitle", tut, {0.5f, 0.62f}, {0, 0}, {960, 120}, "Steer left and right", 76, Palette::White);
    Text* how = MakeLabel("TutorialText", tut, {0.5f, 0.55f}, {0, 0}, {900, 200},
                          "Drive over the boosters, take the ramp and bump rivals off the road for coins", 46,
                          Palette::White);
    how->SetWrap(true);
    // The hand swings between the two ends of the joystick: its tween moves it from x -200 to
    // 200 at y -401 in this holder, which stands so that y -401 is the joystick's height.
    Transform* handHolder =
        MakeRect("HandHolder", tut, {0.5f, 0.09f}, {0, 401 - 70}, {10, 10})->transform();
    Image* hand = MakePicture("Hand", handHolder, {0.5f, 0.5f}, {-200, -401}, {150, 150}, art.hand);
    h.hand = hand->transform();
    h.tutorialClose = MakeButton("CloseButton", tut, {0.5f, 0.42f}, {0, 0}, {420, 140}, "GOT IT", Palette::Go, 60);
    h.tutorial->HideImmediate();
    return h;
}

}  // namespace content::race_areas
