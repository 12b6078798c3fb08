/*
 * Sends a burst of pooled coin and gem icons from their start points to their targets, leaving the
 * motion to CoinAnimation.
 */
#include "content/garage/RewardFlight.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/ObjectPool.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "game/progression/CoinAnimation.h"

using namespace engine;

namespace content {

void RewardFlight::Launch() {
    for (int i = 0; i < coins; ++i) Fly(coinsFrom, coinsTo, false, i);
    for (int i = 0; i < gems; ++i) Fly(gemsFrom, gemsTo, true, i);
}

void RewardFlight::Fly(Transform* from, Transform* to, bool gem, int index) {
    if (!from || !to) return;
    // A small ring around the start, so the icons leave as a burst rather than one stack.
    const float a = static_cast<float>(index) * 2.39996f;
    // Index 0 starts 46 units to the right; index 1 lands near {-34, 31}.
    const Vec3 start = from->position() + Vec3{std::cos(a) * 46.0f, std::sin(a) * 46.0f, 0};
    GameObject* icon = ObjectPool::Spawn(kPool, start, Quat::Identity(), layer);
    if (!icon) return;
    // The picture is set at every spawn, because a pooled icon may last have shown the other kind.
    if (Image* img = icon->GetComponent<Image>()) img->SetSprite(gem ? gemPicture : coinPicture);
    if (auto* flight = icon->GetComponent<CoinAnimation>()) flight->PlayAnimation(to, gem, true);
}

}  // namespace content
