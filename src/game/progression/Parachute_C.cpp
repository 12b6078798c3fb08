/*
 * Moves the parachute in one tween from yValue down to -yValue at a fixed x and hides the object
 * at the end of the fall or on a tap. Both methods share the fall's handle and kill it before they
 * change the object.
 */
#include "game/progression/Parachute_C.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/platform/Random.h"
#include "engine/tween/Tweens.h"
#include "game/garage/SlotManager.h"
#include "game/progression/GiftCar.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/VeltraxAnalytics.h"

void Parachute_C::PlayParachuteGiftAnimation() {
    // The sideways position is drawn anew for each drop and kept for the whole fall.
    const float x = engine::Random::Current().Range(-xClampValue, xClampValue);
    // A fall left running would hide the object in the middle of the new drop.
    fall_.Kill();
    transform()->SetLocalPosition({x, yValue, 0});
    gameObject()->SetActive(true);
    fall_ = engine::Tweens::LocalMove(transform(), {x, -yValue, 0}, kFallSeconds)
                .SetEase(engine::Ease::Linear)
                .OnComplete([this] { gameObject()->SetActive(false); });
    if (AnalyticsManager::instance) AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::freeParachute_Open);
}

void Parachute_C::OnRewardVideoAdButtonClicked() {
    if (AnalyticsManager::instance) AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::freeParachuteGiftClaimed);
    if (AdsManager::instance)
        AdsManager::instance->ShowRewardedVideoAd(
            VideoAdType::GIFT, DoubleCashPlace::NONE, AdsManager::giftPackPlacement);
    if (SlotManager::instance) SlotManager::instance->rewardedCarId = GiftCarModel();
    fall_.Kill();
    gameObject()->SetActive(false);
}
