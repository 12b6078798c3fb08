/*
 * Builds the loot panel's objects once and stores pointers to them in a LootPanel_C component,
 * whose ClaimGift and ClosePanel the buttons call. The parts for later states (particles, open
 * chest, result, countdown) are built here too and switched off, so the panel begins with the
 * closed chest and the OPEN button. Glow sets up the particle systems, and ShakeClip makes the
 * keyframes that the box's Animator holds under the trigger "Open". BuildLootPanel hands back the
 * view, the component and the close button.
 */
#include "content/garage/areas/LootArea.h"

#include <vector>

#include "content/garage/GarageArt.h"
#include "content/garage/GarageWidgets.h"
#include "content/rewards/RewardArt.h"
#include "content/ui/UiKit.h"
#include "engine/anim/Animator.h"
#include "engine/GameObject.h"
#include "engine/scene3d/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/progression/LootPanel_C.h"

using namespace engine;
using namespace content::ui;
using namespace content::garage_ui;

namespace content::garage_areas {
namespace {

constexpr Vec2 kCard{960, 1400};
constexpr float kShakeSeconds = 1.0f;

// Changes the system's own settings through the reference, so nothing has to be written back.
// Particles shrink to a fifth of their size while they live: the box's glow goes from 180 to 36,
// the sparkles from 46 to 9.2. With lives of 0.8 to 1.4 seconds, a rate of 18 keeps about 20
// particles alive. Callers pass an end colour with alpha 0, so that particles fade out instead of
// vanishing at once.
void Glow(ParticleSystem* ps, Color from, Color to, float rate, float size) {
    auto& s = ps->settings();
    s.loop = true;
    s.duration = 1;
    s.rateOverTime = rate;
    s.shape = ParticleSimulation::Shape::Sphere;
    s.lifetimeMin = 0.8f;
    s.lifetimeMax = 1.4f;
    s.speedMin = 40;
    s.speedMax = 160;
    s.sizeStart = size;
    s.sizeEnd = size * 0.2f;
    s.rotationSpeedMax = 120;
    s.gravity = {0, 60, 0};
    s.colorOverLifetime = ColorGradient(from, to);
}

// One second of shaking, harder and faster towards the end, swelling a little, then at rest.
AnimationClip ShakeClip() {
    AnimationClip clip;
    clip.name = "Shake";
    clip.length = kShakeSeconds;
    std::vector<Keyframe> turn{{0, 0}};
    constexpr int kSwings = 14;
    // Odd keys turn one way and even keys the other, by an angle that grows with time: key 1 at
    // about 0.07 s is +4.7 degrees, key 2 at 0.14 s is -5.4, key 13 at 0.93 s is +13.3. The loop
    // stops before kSwings because the last key is the return to 0, added below, which leaves the
    // box upright.
    for (int i = 1; i < kSwings; ++i) {
        const float t = kShakeSeconds * static_cast<float>(i) / kSwings;
        turn.push_back({t, (i % 2 ? 1.0f : -1.0f) * (4.0f + 10.0f * t / kShakeSeconds)});
    }
    turn.push_back({kShakeSeconds, 0});
    clip.tracks.push_back({"", AnimationTrack::Channel::LocalEuler, 2, AnimationCurve(turn)});
    // The swell peaks at 0.8 s and is back to 1 at the end, so that the clip leaves the box at its
    // own size. Only the x and y scales are animated, both from this one curve, which keeps the
    // picture's proportions.
    const std::vector<Keyframe> swell{{0, 1}, {0.8f * kShakeSeconds, 1.1f}, {kShakeSeconds, 1}};
    clip.tracks.push_back({"", AnimationTrack::Channel::LocalScale, 0, AnimationCurve(swell)});
    clip.tracks.push_back({"", AnimationTrack::Channel::LocalScale, 1, AnimationCurve(swell)});
    return clip;
}

}  // namespace

LootPanel BuildLootPanel(Transform* parent) {
    const GarageArt& art = GarageArt::Get();
    const RewardArt& rewards = RewardArt::Get();
    LootPanel p;
    Image* card = nullptr;
    // MakeModalView sets card, which is null until then, so everything placed on the card has to
    // come after this call.
    p.view = MakeModalView("LootPanel", parent, kCard, Color::Hex(0xF4F7FD), card, kPanelGroup);
    Transform* c = card->transform();
    MakeRibbon(c, "LOOT BOX", Palette::Danger);
    auto* loot = p.view->gameObject()->AddComponent<LootPanel_C>();
    p.panel = loot;
    loot->lootView = p.view;
    // The wait is set from the shared constant, 4 * 60 * 60 = 14400 seconds, or four hours.
    loot->waitingSeconds = kLootBoxWaitingSeconds;

    RectTransform* top = MakeRect("TopPanel", c, {0.5f, 0.84f}, {0, 0}, {880, 90});
    Ink("Text", top->transform(), {0.5f, 0.5f}, {0, 0}, {880, 80}, "Open the box for a surprise!", 46, Palette::Muted);
    loot->topPanel = top->gameObject();

    // The box on a soft light; the animator shakes it for a second before it opens.
    RectTransform* box = MakeRect("LootBox", c, {0.5f, 0.62f}, {0, 0}, {460, 460});
    loot->lootBoxTransform = box->transform();
    MakePicture("Light", box->transform(), {0.5f, 0.5f}, {0, 0}, {760, 760}, art.glow, Color{1, 0.8f, 0.35f, 0.65f});
    ParticleSystem* glow = MakeUiParticles("Glow", box->transform(), {0.5f, 0.5f}, {0, 0}, {10, 10}, art.glow, 7);
    Glow(glow, Color{1, 0.9f, 0.5f, 0.8f}, Color{1, 0.7f, 0.2f, 0}, 18, 180);
    ParticleSystem* sparkle = MakeUiParticles("Sparkles", box->transform(), {0.5f, 0.5f}, {0, 0}, {10, 10}, art.sparkle, 8);
    Glow(sparkle, Color{1, 1, 0.9f, 1}, Color{1, 0.85f, 0.3f, 0}, 24, 46);
    // Both systems loop, so they are switched off here and handed to the panel component, which
    // holds the pointers for switching them on.
    glow->gameObject()->SetActive(false);
    sparkle->gameObject()->SetActive(false);
    loot->glowParticles = glow;
    loot->sparkleParticles = sparkle;
    loot->lootBoxClosedImageObject =
        MakePicture("Closed", box->transform(), {0.5f, 0.5f}, {0, 0}, {420, 420}, rewards.chestClosed)->gameObject();
    loot->lootBoxOpenImageObject =
        MakePicture("Open", box->transform(), {0.5f, 0.5f}, {0, 0}, {420, 420}, rewards.chestOpen)->gameObject();
    // The two chest pictures have the same place and size, so swapping which one is active looks
    // like the lid opening. Only the closed one is left active here.
    loot->lootBoxOpenImageObject->SetActive(false);
    auto* anim = box->gameObject()->AddComponent<Animator>();
    // The trigger's text is the link between this clip and whoever fires it; a change here has to
    // be made at the firing side too.
    anim->AddTrigger("Open", ShakeClip());
    loot->anim = anim;

    // The result: a light behind it, a picture and the line.
    RectTransform* result = MakeRect("ResultPanel", c, {0.5f, 0.38f}, {0, 0}, {880, 220});
    ParticleSystem* resultGlow =
        MakeUiParticles("ResultGlow", result->transform(), {0.5f, 0.5f}, {0, 40}, {10, 10}, art.glow, 9);
    Glow(resultGlow, Color{1, 0.95f, 0.6f, 0.7f}, Color{1, 0.8f, 0.3f, 0}, 10, 220);
    loot->resultGlowParticle = resultGlow;
    // The coin is just the starting picture. The three pictures stored below are the ones the
    // component can choose between for a gift of coins, gems or a car.
    loot->giftImage = MakePicture("GiftImage", result->transform(), {0.5f, 0.5f}, {0, 60}, {120, 120}, art.coin);
    loot->coinsGiftImage = art.coin;
    loot->gemsGiftPack = art.gem;
    loot->carsGiftImage = art.giftBox;
    loot->resultText = Ink("ResultText", result->transform(), {0.5f, 0.5f}, {0, -50}, {880, 80}, "", 50);
    // Glow, picture and text are all children of this object, so the whole result is hidden and
    // shown through resultPanel alone.
    result->gameObject()->SetActive(false);
    loot->resultPanel = result->gameObject();

    const Vec2 wide{560, 130};
    // The OPEN button and the timer button below share one place and size, and the timer is
    // switched off at the end, so they don't overlap at the start. Both hang from the view, not
    // the card, hence OnCard, which needs the same card size that MakeModalView was given.
    Button* claim = MakeButton("ClaimButton", p.view->transform(), {0.5f, 0.5f}, OnCard(kCard, {0.5f, 0.24f}, {0, 0}), wide, "OPEN", Palette::Go, 62, nullptr,
                               ButtonFace(wide));
    claim->onClick.AddListener([loot] { loot->ClaimGift(); });
    loot->claimButton = claim->gameObject();
    Button* timer = MakeButton("TimerButton", p.view->transform(), {0.5f, 0.5f}, OnCard(kCard, {0.5f, 0.24f}, {0, 0}), wide, "", Palette::Muted, 54, nullptr,
                               ButtonFace(wide));
    // This button is a plain display for the countdown and must not react to presses.
    timer->SetInteractable(false);
    Ink("Caption", timer->transform(), {0.5f, 0.5f}, {-110, 0}, {240, 70}, "NEXT BOX", 40, Palette::White,
        HorizontalAlign::Right);
    loot->timerText = MakeLabel("Countdown", timer->transform(), {0.5f, 0.5f}, {150, 0}, {240, 80}, "", 50,
                                Palette::White, HorizontalAlign::Left);
    timer->gameObject()->SetActive(false);
    loot->timerButton = timer->gameObject();

    const Vec2 closeSize{420, 120};
    p.close = MakeButton("CloseButton", p.view->transform(), {0.5f, 0.5f}, OnCard(kCard, {0.5f, 0}, {0, 100}),
                         closeSize, "CLOSE", Palette::Danger, 54, nullptr, ButtonFace(closeSize));
    p.close->onClick.AddListener([loot] { loot->ClosePanel(); });
    return p;
}

}  // namespace content::garage_areas
