#pragma once
// Purchase logic of one car shop entry: the coin and gem payments and what follows a paid one.
#include "engine/Behaviour.h"
#include "game/garage/CarBuyingType.h"
#include "game/state/CarItem.h"
#include "game/state/GarageRules.h"

class Upgrade : public engine::Behaviour {
public:
    // Gem price of every car bought with gems.
    static constexpr int64_t kGemPrice = GarageRules::kGemPrice;

    // GEMS and COINS pay; any other way does nothing.
    virtual void UpgradeItem(CarItem& carData, CarBuyingType carbuyingResource);
    // Pays carPrice (half of it into the wheel pot) and raises the price by the model's step plus
    // the player's level, saturating at the 64-bit limit. Refused when the money is short.
    void BuyCarWithCoins(CarItem& carData);
    // Pays 4 gems. Refused when the gems are short.
    void BuyCarWithGems(CarItem& carData);
    // The video purchase is handled by the entry itself.
    void BuyCarWithAds(CarItem& carData);
    // After a paid purchase: counters, car list saved and entries refreshed, the car placed.
    // Takes a copy: saving the car list replaces its items.
    void Upgraded(CarItem carData);
    // Counters and the garage's car list.
    void UpdateUI();

protected:
    bool purchased = false;  // the current attempt has been paid
};
