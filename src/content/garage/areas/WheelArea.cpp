/*
 * Assembles the prize wheel's modal panel and wires it to SpinWheel, which sits on the turning
 * face. BuildWheelPanel first makes the card and the stand, then fills the wheel's fields with
 * captions, pointer, start points, effect and buttons, so the component has its references when
 * the function returns. Button presses go straight to the wheel's methods. The icons that fly out
 * come from a pool registered at the end under the wheel's own key.
 */
#include "content/garage/areas/WheelArea.h"

#include "content/garage/areas/WheelParts.h"

#include <cmath>
#include <string>

#include "content/garage/GarageArt.h"
#include "content/garage/GarageWidgets.h"
#include "content/rewards/CelebrationBurst.h"
#include "content/rewards/RewardArt.h"
#include "content/ui/UiKit.h"
#include "engine/GameObject.h"
#include "engine/ObjectPool.h"
#include "engine/scene3d/ParticleSystem.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/progression/CoinAnimation.h"
#include "game/progression/SpinWheel.h"
#include "game/progression/SpinWheelCollisionDetector.h"

using namespace engine;
using namespace content::ui;
using namespace content::garage_ui;

namespace content::garage_areas {
namespace {

// Besides sizing the card, this feeds OnCard for the buttons, which hang from the view and not
// from the card, so their places follow a change here.
constexpr Vec2 kCard{1000, 1560};

// The wheel's prizes by sector: the value is only logged.
const std::vector<int32_t> kPrizes = {20, 1, 100, 2, 4, 3};

}  // namespace

WheelPanel BuildWheelPanel(Transform* parent) {
    const GarageArt& art = GarageArt::Get();
    const RewardArt& rewards = RewardArt::Get();
    WheelPanel p;
    Image* card = nullptr;
    // Fills in `card`, which is null until then; everything placed on the card has to come after
    // this call.
    p.view = MakeModalView("SpinWheelPanel", parent, kCard, Color::Hex(0xF4F7FD), card, kPanelGroup);
    Transform* c = card->transform();
    MakeRibbon(c, "LUCKY WHEEL", Palette::Accent);

    // The stand: the rim, the turning wheel with its prizes, the pointer over it.
    const WheelStand stand = BuildWheelStand(c, rewards.wheelFace, true, 0,
                                             {{{art.gem, "20"}, {art.coin, "0"}, {art.gem, "100"}, {art.coin, "0"},
                                               {art.giftBox, "x4"}, {art.coin, "0"}}});
    // The component sits on the face, while the stand and the pointer stay outside it, so turning
    // its own object leaves them still.
    auto* wheel = stand.face->gameObject()->AddComponent<SpinWheel>();
    p.wheel = wheel;
    wheel->prize = kPrizes;
    // Speed curves: each starts at 0 and ends at 1, fast at first and slowing to a stop.
    wheel->animationCurves = {
        AnimationCurve({{0, 0, 0, 3.0f}, {1, 1, 0, 0}}),                               // a long slow end
        AnimationCurve({{0, 0, 0, 2.0f}, {1, 1, 0, 0}}),                               // a gentler start
        AnimationCurve({{0, 0, 0, 4.0f}, {0.6f, 0.93f, 0.35f, 0.35f}, {1, 1, 0, 0}}),  // fast, then creeping
        AnimationCurve::EaseInOut(0, 0, 1, 1),                                         // winds up first
    };
    Transform* w = stand.face->transform();
    // Captions 1, 3 and 5 belong to the coin sectors, whose entries in kPrizes are 1, 2 and 3, the
    // same as the numbers of these texts. Reordering the sectors means changing the prizes and
    // these indices together.
    wheel->coinText1 = stand.captions[1];
    wheel->coinText2 = stand.captions[3];
    wheel->coinText3 = stand.captions[5];
    // Pegs on the sector borders tick against the pointer.
    for (int i = 0; i < 6; ++i) {
        // Sectors are centred on multiples of 60 degrees, so the borders lie 30 degrees further
        // on. The angle runs from the top, hence sine for x and cosine for y: peg 0 stands at 30
        // degrees, about (150, 260).
        const float a = (30.0f + 60.0f * static_cast<float>(i)) * kDeg2Rad;
        // Pegs are children of the face and so turn with it.
        Image* peg = MakePicture("Peg" + std::to_string(i), w, {0.5f, 0.5f},
                                 {std::sin(a) * 300.0f, std::cos(a) * 300.0f}, {26, 26}, rewards.peg);
        peg->gameObject()->SetTag(SpinWheelCollisionDetector::kPegTag);
        peg->gameObject()->AddComponent<BoxCollider2D>();
    }
    Image* pointer = stand.pointer;
    auto* tip = pointer->gameObject()->AddComponent<BoxCollider2D>();
    // A small box near the pointer's lower end instead of its whole picture. The pointer stands at
    // 332 above the wheel's centre, so the offset of -30 puts the box at about 302, level with the
    // pegs' circle of radius 300.
    tip->SetSize({20, 40});
    tip->SetOffset({0, -30});
    pointer->gameObject()->AddComponent<SpinWheelCollisionDetector>();
    wheel->spinwheelPointer = pointer->transform();

    // Where the won icons start: around the hub.
    for (int i = 0; i < 6; ++i) {
        // Six points on a circle of radius 90, here counted from the right: the first is (90, 0),
        // the second about (45, 78). They belong to the stand, so they keep their places while the
        // face turns.
        const float a = 60.0f * static_cast<float>(i) * kDeg2Rad;
        wheel->coinsGenPoints.push_back(
            MakeRect("IconStart" + std::to_string(i), stand.stand, {0.5f, 0.5f},
                     {std::cos(a) * 90.0f, std::sin(a) * 90.0f}, {10, 10})->transform());
    }
    wheel->coinImage = art.coin;
    wheel->gemImage = art.gem;
    wheel->effectParent = c;

    // The celebration when the wheel stops.
    RectTransform* burst = MakeRect("Celebration", c, {0.5f, 0.62f}, {0, 0}, {10, 10});
    auto* celebration = burst->gameObject()->AddComponent<CelebrationBurst>();
    ParticleSystem* sparks = MakeUiParticles("Sparks", burst->transform(), {0.5f, 0.5f}, {0, 0}, {10, 10}, art.sparkle, 6);
    {
        auto& s = sparks->settings();
        // A single burst: no steady emission, just 40 particles at time 0. The longest-lived are
        // gone after 1.1 seconds, within the 1.6 seconds given to the celebration below, so raise
        // that too if lifetimes grow.
        s.loop = false;
        s.duration = 0.6f;
        s.rateOverTime = 0;
        s.bursts = {{0, 40}};
        s.shape = ParticleSimulation::Shape::Sphere;
        s.lifetimeMin = 0.6f;
        s.lifetimeMax = 1.1f;
        s.speedMin = 300;
        s.speedMax = 700;
        s.sizeStart = 60;
        s.sizeEnd = 8;
        s.rotationSpeedMax = 300;
        s.gravity = {0, -500, 0};
        s.colorOverLifetime = ColorGradient(Color{1, 1, 0.8f, 1}, Color{1, 0.7f, 0.2f, 0});
    }
    celebration->effects = {sparks};
    celebration->seconds = 1.6f;
    // Stays off until it is needed; the wheel gets the object through effectObject.
    burst->gameObject()->SetActive(false);
    wheel->effectObject = burst->gameObject();

    // The spin buttons: the free one for a new player, then gems and video.
    const Vec2 wide{620, 130};
    // The free button shares its place with the two below: it spans -310 to 310 across the middle,
    // they span -415 to -15 and 15 to 415. Showing it together with them would make them overlap.
    wheel->freeSpinWheelButton =
        MakeButton("FreeSpinButton", p.view->transform(), {0.5f, 0.5f}, OnCard(kCard, {0.5f, 0.24f}, {0, 0}), wide, "FREE SPIN", Palette::Go, 60, nullptr, ButtonFace(wide));
    const Vec2 half{400, 130};
    wheel->gemsSpinWheelButton = MakeButton("GemsSpinButton", p.view->transform(), {0.5f, 0.5f}, OnCard(kCard, {0.5f, 0.24f}, {-215, 0}), half, "SPIN  5",
                                            Palette::Gem, 54, art.gem, ButtonFace(half));
    wheel->videoAdsButton =
        MakeButton("VideoSpinButton", p.view->transform(), {0.5f, 0.5f}, OnCard(kCard, {0.5f, 0.24f}, {215, 0}), half, "SPIN", Palette::Sky, 54, art.video, ButtonFace(half));
    wheel->spinWheelCounterText =
        Ink("VideoCounter", c, {0.5f, 0.24f}, {215, -100}, {300, 56}, "0/ 3", 40, Palette::Muted);
    // The listeners hold a plain pointer to the wheel, so it has to live as long as the buttons
    // can be pressed.
    wheel->freeSpinWheelButton->onClick.AddListener([wheel] { wheel->SpinTheWheel(); });
    wheel->gemsSpinWheelButton->onClick.AddListener([wheel] { wheel->SpinTheWheelWithGems(); });
    wheel->videoAdsButton->onClick.AddListener([wheel] { wheel->SpinTheWheelByAds(); });
    Ink("Hint", c, {0.5f, 0.13f}, {0, 0}, {900, 60}, "Spin to win coins, gems and cars!", 42, Palette::Muted);

    const Vec2 closeSize{420, 120};
    p.close = MakeButton("CloseButton", p.view->transform(), {0.5f, 0.5f}, OnCard(kCard, {0.5f, 0}, {0, 100}), closeSize,
                         "CLOSE", Palette::Danger, 54, nullptr, ButtonFace(closeSize));
    // This listener only tells the wheel; hiding the view is not done here, and the button is
    // returned so that the caller can add to it.
    p.close->onClick.AddListener([wheel] { wheel->SendSpinWheelCloseEvent(); });

    // The flying icons' pool.
    ObjectPool::Register(
        SpinWheel::kRewardPool,
        [] {
            // The factory captures nothing from the panel and fetches the art itself, so it can
            // run after BuildWheelPanel has returned.
            RectTransform* r = RectTransform::Create("SpinWheelRewardIcon");
            r->SetSizeDelta({110, 110});
            Image* img = r->gameObject()->AddComponent<Image>();
            img->SetSprite(GarageArt::Get().coin);
            img->SetPreserveAspect(true);
            // Icons in flight must not catch taps meant for the buttons under them.
            img->SetRaycastTarget(false);
            r->gameObject()->AddComponent<CoinAnimation>();
            return r->gameObject();
        },
        6);
    return p;
}

}  // namespace content::garage_areas
