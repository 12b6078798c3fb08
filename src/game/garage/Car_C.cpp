/*
 * Draws one shop entry from its item and way to buy, and carries out its purchases. UpgradeCar and
 * BuyForCoins both stop unless the slot manager reports an empty slot. Coins and gems then go
 * through Pay, which places the car and raises OnPurchasingCar only if the payment set purchased,
 * while the video way ends with the ad request and the car's index left in the slot manager.
 */
#include "game/garage/Car_C.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/garage/ResourcePanel_C.h"
#include "game/garage/SlotManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/VeltraxAnalytics.h"
#include "game/state/DataManager.h"

namespace {

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// The index is checked at both ends before use: with five items in the list, carIndex 4 gives the
// list's last item, while 5 or -1 falls back to carData.
CarItem& Car_C::SharedCarData() {
    auto& list = DataManager::upgradableItems.carItems;
    const int32_t i = carData.carIndex;
    if (i >= 0 && static_cast<size_t>(i) < list.size()) return list[static_cast<size_t>(i)];
    return carData;
}

void Car_C::UpdateUI(const CarItem& carItem, CarBuyingType buyingType) {
    // A caller may pass this entry's own carData, which then needs no copy.
    if (&carItem != &carData) carData = carItem;
    carBuyingType = buyingType;

    // Both conditions must hold: an unlocked item with the way LOCKED is drawn as locked, and so
    // is a locked item offered for coins.
    if (carBuyingType != CarBuyingType::LOCKED && carData.isUnlocked) {
        const PlayerData& player = DataManager::playerData;
        bool usable = false;
        if (buyingIcon) {
            buyingIcon->gameObject()->SetActive(true);
            switch (carBuyingType) {
                case CarBuyingType::REWARDED_VIDEO: buyingIcon->SetSprite(carBuyingIcon_video); break;
                case CarBuyingType::GEMS: buyingIcon->SetSprite(carBuyingIcon_Gems); break;
                default: buyingIcon->SetSprite(carbuyingIcon_Coins); break;
            }
        }
        SetActive(adsObject, carBuyingType == CarBuyingType::REWARDED_VIDEO);
        SetActive(gemsObject, carBuyingType == CarBuyingType::GEMS);
        SetActive(coinsObject, carBuyingType == CarBuyingType::COINS);
        if (carBuyingType != CarBuyingType::REWARDED_VIDEO) {
            // Gems are compared with one fixed price for all models, coins with the item's own. An
            // exact match is enough: 500 coins buy a car priced 500.
            usable = carBuyingType == CarBuyingType::GEMS ? player.gems >= kGemPrice : player.money >= carData.carPrice;
            if (buyButtonImage) buyButtonImage->SetSprite(usable ? buyButton_On : buyButton_Off);
            if (buyButton) buyButton->SetInteractable(usable);
            // A model that was locked before must not keep that label once it is for sale.
            if (buyButtonText) buyButtonText->SetText("Buy");
        }
        if (carImage) carImage->SetSprite(carUnlockedIcon);
        SetActive(lockedObject, false);
    } else {
        UpdateUIOnCarLocked();
    }
    shownPrice_.Show(carPriceText, carData.carPrice, ResourcePanel_C::IntParseToString);
}

void Car_C::UpdateUIOnCarLocked() {
    SetActive(lockedObject, true);
    SetActive(coinsObject, false);
    SetActive(adsObject, false);
    SetActive(gemsObject, false);
    if (carImage) carImage->SetSprite(carlockedIcon);
    if (buyButtonImage) buyButtonImage->SetSprite(buyButton_Off);
    if (buyButtonText) buyButtonText->SetText("Locked");
    if (buyingIcon) buyingIcon->gameObject()->SetActive(false);  // no way to pay: no coin on the button
    if (buyButton) buyButton->SetInteractable(false);
}

void Car_C::UpgradeCar() {
    SlotManager* slots = SlotManager::instance;
    // Checked before any payment, so that a full board costs the player nothing.
    if (!slots || !slots->isSlotEmpty()) return;

    if (carBuyingType == CarBuyingType::REWARDED_VIDEO) {
        if (AdsManager::instance) AdsManager::instance->ShowRewardedVideoAd(VideoAdType::GIFT, DoubleCashPlace::NONE);
        slots->rewardedCarId = carData.carIndex;
        SendBuyCarWithVideoAdEvent();
        return;
    }

    Pay(carBuyingType);
}

void Car_C::BuyForCoins() {
    SlotManager* slots = SlotManager::instance;
    if (!slots || !slots->isSlotEmpty()) return;
    Pay(CarBuyingType::COINS);
}

void Car_C::Pay(CarBuyingType way) {
    // Cleared first because the member outlives the call: a true left by an earlier purchase would
    // make a refused payment place a car.
    purchased = false;
    CarItem& item = SharedCarData();
    UpgradeItem(item, way);
    if (!purchased) return;
    Upgraded(item);
    OnPurchasingCar.Invoke();
}

void Car_C::SendBuyCarWithVideoAdEvent() {
    if (AnalyticsManager::instance) AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::buyCarReward);
}
