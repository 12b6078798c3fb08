/*
 * Builds the parachute and two modal popups, each with a game component that its buttons call
 * directly. The builders work alike: make the visuals, attach the component, give it the view or
 * limits it needs, then connect the clicks. The popups' components sit on their views and keep a
 * pointer to them, so that they can show and hide themselves. The parachute has no view and is a
 * single picture that acts as its own button.
 */
#include "content/garage/areas/GiftPopupsArea.h"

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
#include "game/progression/FreeCarGift_C.h"
#include "game/progression/Parachute_C.h"
#include "game/progression/RatingPopup_C.h"

using namespace engine;
using namespace content::ui;
using namespace content::garage_ui;

namespace content::garage_areas {
namespace {

// The parachute's band: it appears within 380 units of the centre and falls from just above the
// screen to just below it.
constexpr float kParachuteBand = 380;
// Measured upwards from the centre. The picture is 286 high, so at 1100 its lower edge is still at
// 1100 - 143 = 957.
constexpr float kParachuteTop = 1100;

Parachute_C* BuildParachute(Transform* root) {
    const RewardArt& rewards = RewardArt::Get();
    // A small holder at the root's centre, so the parachute's position reads directly as an offset
    // from the middle of the screen.
    RectTransform* layer = MakeRect("ParachuteLayer", root, {0.5f, 0.5f}, {0, 0}, {10, 10});
    Image* picture = MakePicture("Parachute", layer->transform(), {0.5f, 0.5f}, {0, kParachuteTop}, {220, 286},
                                 rewards.parachute);
    // The picture itself is the button, so it has to take touches.
    picture->SetRaycastTarget(true);
    Button* tap = AttachButton(picture);
    auto* parachute = picture->gameObject()->AddComponent<Parachute_C>();
    parachute->xClampValue = kParachuteBand;
    parachute->yValue = kParachuteTop;
    tap->onClick.AddListener([parachute] { parachute->OnRewardVideoAdButtonClicked(); });
    // The component sits on the object being hidden, so the parachute has to be activated from
    // outside before it can fall.
    picture->gameObject()->SetActive(false);
    return parachute;
}

FreeCarGift_C* BuildFreeCarGift(Transform* root) {
    const GarageArt& art = GarageArt::Get();
    Image* card = nullptr;
    const Vec2 cardSize{880, 1000};
    UIView* view = MakeModalView("FreeCarGiftPopup", root, cardSize, Color::Hex(0xF4F7FD), card);
    Transform* c = card->transform();
    MakeRibbon(c, "FREE CAR!", Palette::Gem);
    MakePicture("Glow", c, {0.5f, 0.64f}, {0, 0}, {620, 620}, art.glow, Color{0.85f, 0.6f, 1, 0.9f});
    auto* popup = view->gameObject()->AddComponent<FreeCarGift_C>();
    popup->popupView = view;
    // No sprite yet: the gift's model is chosen later, and the popup sets the picture through this
    // pointer.
    popup->carImage = MakePicture("CarImage", c, {0.5f, 0.64f}, {0, 0}, {560, 360}, nullptr);
    Ink("Text", c, {0.5f, 0.43f}, {0, 0}, {800, 70}, "Watch a video to get this car!", 44, Palette::Muted);
    const Vec2 wide{560, 130};
    // A height of 0.30 on a card 1000 high lies (0.30 - 0.5) x 1000 = -200 from the centre. The
    // close button, at the bottom edge plus 100, comes to -400, so the two do not overlap.
    Button* video = MakeButton("VideoButton", view->transform(), {0.5f, 0.5f}, OnCard(cardSize, {0.5f, 0.30f}, {0, 0}), wide, "GET IT", Palette::Gem, 58, art.video,
                               ButtonFace(wide));
    video->onClick.AddListener([popup] { popup->OnVideoAdClicked(); });
    const Vec2 closeSize{420, 120};
    Button* close = MakeButton("CloseButton", view->transform(), {0.5f, 0.5f}, OnCard(cardSize, {0.5f, 0}, {0, 100}),
                               closeSize, "NO THANKS", Palette::Muted, 50, nullptr, ButtonFace(closeSize));
    // Closing goes through the component and not straight to the view, so the popup's own code
    // takes part in it.
    close->onClick.AddListener([popup] { popup->HideCarGiftPanel(); });
    return popup;
}

RatingPopup_C* BuildRating(Transform* root) {
    const GarageArt& art = GarageArt::Get();
    Image* card = nullptr;
    const Vec2 cardSize{860, 820};
    UIView* view = MakeModalView("RatingPopup", root, cardSize, Color::Hex(0xF4F7FD), card);
    Transform* c = card->transform();
    MakeRibbon(c, "ENJOYING IT?", Palette::Accent);
    // Subtracting 2 centres the row: the stars stand at -260, -130, 0, 130 and 260, and a width of
    // 120 leaves gaps of 10. They are decoration only, with no button attached.
    for (int i = 0; i < 5; ++i)
        MakePicture("Star" + std::to_string(i), c, {0.5f, 0.72f}, {(static_cast<float>(i) - 2) * 130.0f, 0}, {120, 120},
                    art.star);
    Ink("Text", c, {0.5f, 0.54f}, {0, 0}, {780, 70}, "Rate Redline Lot in the store!", 46, Palette::Ink);
    auto* rating = view->gameObject()->AddComponent<RatingPopup_C>();
    rating->popupView = view;
    const Vec2 wide{520, 130};
    Button* rate = MakeButton("RateButton", view->transform(), {0.5f, 0.5f}, OnCard(cardSize, {0.5f, 0.37f}, {0, 0}), wide, "RATE NOW", Palette::Go, 58, nullptr,
                              ButtonFace(wide));
    rate->onClick.AddListener([rating] { rating->OpenPlayStore(); });
    const Vec2 closeSize{420, 120};
    Button* close = MakeButton("CloseButton", view->transform(), {0.5f, 0.5f}, OnCard(cardSize, {0.5f, 0}, {0, 100}),
                               closeSize, "LATER", Palette::Muted, 52, nullptr, ButtonFace(closeSize));
    close->onClick.AddListener([rating] { rating->HideRatingPopup(); });
    return rating;
}

}  // namespace

// All three share one root and are added in this order, so the parachute's layer comes before both
// popups among its children.
GiftPopups BuildGiftPopups(Transform* root) {
    GiftPopups g;
    g.parachute = BuildParachute(root);
    g.freeCarGift = BuildFreeCarGift(root);
    g.rating = BuildRating(root);
    return g;
}

}  // namespace content::garage_areas
