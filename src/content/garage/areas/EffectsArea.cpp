/*
 * Creates a separate canvas holding two mirrored confetti emitters and, after them, the layer for
 * flying rewards. It also registers the pool of reward icons under RewardFlight's name and
 * prepares the RewardFlight component with its layer and pictures. The start and end points of the
 * flights stay null here and must be set before a launch.
 */
#include "content/garage/areas/EffectsArea.h"

#include "content/garage/GarageArt.h"
#include "content/garage/GarageEffects.h"
#include "content/garage/GarageWidgets.h"
#include "content/garage/RewardFlight.h"
#include "content/ui/UiKit.h"
#include "content/ui/UiParticleView.h"
#include "engine/GameObject.h"
#include "engine/ObjectPool.h"
#include "engine/scene3d/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/CoinAnimation.h"

using namespace engine;
using namespace content::ui;
using namespace content::garage_ui;

namespace content::garage_areas {
namespace {
// RewardFlight's default counts come to 6 + 3 = 9 icons, which fits within this number.
constexpr int kPooledRewardIcons = 12;
}

Effects BuildEffects() {
    const GarageArt& art = GarageArt::Get();
    Effects e;
    Canvas* canvas = MakeCanvas("EffectsCanvas", 50);
    RectTransform* fx = RectTransform::Create("Effects", canvas->transform());
    Fill(fx);
    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        UiParticleView* view = nullptr;
        ParticleSystem* ps = MakeUiParticles(left ? "ConfettiLeft" : "ConfettiRight", fx->transform(),
                                             {left ? 0.0f : 1.0f, 0.72f}, {left ? 30.0f : -30.0f, 0}, {10, 10},
                                             art.confetti, 4 + side, &view);
        // This replaces the whole settings object, so it has to come before the direction is
        // flipped.
        ps->settings() = EffectSettings(GarageEffect::Confetti);
        if (!left) ps->settings().direction.x = -ps->settings().direction.x;  // the right cannon fires leftwards
        view->palette = ConfettiPalette();
        view->aspect = kConfettiAspect;
        e.confetti.push_back(ps);
    }

    RectTransform* flyLayer = RectTransform::Create("FlyingRewards", fx->transform());
    Fill(flyLayer);
    // The factory captures nothing and fetches the art itself, so it can run after this function
    // has returned. Icons are made without a parent and with the coin picture as a starting value.
    ObjectPool::Register(
        RewardFlight::kPool,
        [] {
            RectTransform* r = RectTransform::Create("RewardIcon");
            r->SetSizeDelta({84, 84});
            Image* img = r->gameObject()->AddComponent<Image>();
            img->SetSprite(GarageArt::Get().coin);
            img->SetPreserveAspect(true);
            // Flying icons cross the whole screen and must not block the controls beneath them.
            img->SetRaycastTarget(false);
            r->gameObject()->AddComponent<CoinAnimation>();
            return r->gameObject();
        },
        kPooledRewardIcons);
    e.flight = fx->gameObject()->AddComponent<RewardFlight>();
    e.flight->layer = flyLayer->transform();
    e.flight->coinPicture = art.coin;
    e.flight->gemPicture = art.gem;
    return e;
}

}  // namespace content::garage_areas
