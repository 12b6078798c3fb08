/*
 * Picks the gift model when the popup opens and passes it to the slot manager when the player asks
 * for the video. carIndex ties the two steps together, so the model passed on is the one shown,
 * even if the player's best model rises in between. Opening, closing and the tap each record an
 * analytics event.
 */
#include "game/progression/FreeCarGift_C.h"

#include "engine/ui/Image.h"
#include "engine/ui/UIView.h"
#include "game/garage/SlotManager.h"
#include "game/progression/GiftCar.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/VeltraxAnalytics.h"

void FreeCarGift_C::ShowCarGiftPanel() {
    carIndex = GiftCarModel();
    const SlotManager* slots = SlotManager::instance;
    if (carImage && slots && slots->itemsDatabase) {
        const auto& items = slots->itemsDatabase->items;
        // A model without a picture leaves the earlier sprite in place, and the popup still opens.
        if (static_cast<size_t>(carIndex) < items.size()) carImage->SetSprite(items[static_cast<size_t>(carIndex)]);
    }
    if (popupView) popupView->Show();
    if (AnalyticsManager::instance) AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::freeCarGift_Open);
}

void FreeCarGift_C::HideCarGiftPanel() {
    if (popupView) popupView->Hide();
    if (AnalyticsManager::instance) AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::freeCarGift_Closed);
}

void FreeCarGift_C::OnVideoAdClicked() {
    if (AdsManager::instance)
        AdsManager::instance->ShowRewardedVideoAd(
            VideoAdType::GIFT, DoubleCashPlace::NONE, AdsManager::giftPackPlacement);
    if (SlotManager::instance) SlotManager::instance->rewardedCarId = carIndex;
    if (AnalyticsManager::instance) AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::freeCarReward);
}
