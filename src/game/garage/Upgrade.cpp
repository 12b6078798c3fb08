/*
 * Takes the payment for a shop car and then delivers it, in two separate steps. The paying methods
 * change the player record and set purchased; Upgraded then refreshes the counters, saves the car
 * list and has the slot manager place the car.
 */
#include "game/garage/Upgrade.h"

#include "engine/Log.h"
#include "game/garage/CarPanel_C.h"
#include "game/garage/GameManager.h"
#include "game/garage/ResourcePanel_C.h"
#include "game/garage/SlotManager.h"
#include "game/state/DataManager.h"
#include "game/state/GarageRules.h"
#include "game/state/Saturating.h"

void Upgrade::UpgradeItem(CarItem& carData, CarBuyingType carbuyingResource) {
    switch (carbuyingResource) {
        case CarBuyingType::GEMS: BuyCarWithGems(carData); break;
        case CarBuyingType::COINS: BuyCarWithCoins(carData); break;
        default: break;
    }
}

void Upgrade::BuyCarWithCoins(CarItem& carData) {
    PlayerData& player = DataManager::playerData;
    if (player.money < carData.carPrice) return;
    // The next price first: an unknown model ends the attempt before anything is paid.
    const int64_t step = CarPanel_C::carPriceMultiplier.at(static_cast<size_t>(carData.carIndex));
    // With a price of 1000, a step of 50 and player level 3, the next one costs 1053.
    const int64_t nextPrice = SaturatingAdd(SaturatingAdd(carData.carPrice, step), static_cast<int64_t>(player.playerLevel));

    player.money = SaturatingSub(player.money, carData.carPrice);
    player.spinWheelCash = SaturatingAdd(player.spinWheelCash, GarageRules::PurchaseWheelCash(carData.carPrice));
    DataManager::SaveData();
    // Raised last, because the charge and the wheel's share above must both use the price just
    // paid.
    carData.carPrice = nextPrice;
    purchased = true;
}

// The car is not touched, so a gem purchase leaves its coin price as it was.
void Upgrade::BuyCarWithGems(CarItem& /*carData*/) {
    PlayerData& player = DataManager::playerData;
    if (player.gems < kGemPrice) return;
    player.gems -= kGemPrice;
    DataManager::SaveData();
    purchased = true;
}

void Upgrade::BuyCarWithAds(CarItem& /*carData*/) {}

void Upgrade::Upgraded(CarItem carData) {
    UpdateUI();
    if (SlotManager::instance) SlotManager::instance->GenerateItemInSlot(carData.carIndex);
    engine::Log::Info("Upgrade - Car data is Upgraded ");
}

void Upgrade::UpdateUI() {
    ResourcePanel_C::UpdatePlayerResources();
    if (GameManager::instance && GameManager::instance->carPanel_C) GameManager::instance->carPanel_C->SaveCarItemData();
}
