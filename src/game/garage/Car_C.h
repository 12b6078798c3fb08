#pragma once
// One entry of the car shop: the car's picture, its price and the one way to buy it now.
// The scene builder makes one per model, named "Car<i>", with a child button "BuyButton".
#include <memory>

#include "engine/Event.h"
#include "engine/ui/ShownValue.h"
#include "game/garage/CarBuyingType.h"
#include "game/garage/Upgrade.h"
#include "game/state/CarItem.h"

namespace engine {
class Button;
class GameObject;
class Image;
struct Sprite;
class Text;
}  // namespace engine

class Car_C : public Upgrade {
public:
    using Picture = std::shared_ptr<const engine::Sprite>;

    // The configured item of this entry (carIndex = the entry's position). Once the player's car
    // list holds the model, the list's item is the one bought and shown (SharedCarData).
    CarItem carData;
    // Raised after every paid purchase (coins or gems).
    inline static engine::Event<> OnPurchasingCar;

    // Set in the scene.
    engine::Image* carImage = nullptr;
    engine::Image* buyingIcon = nullptr;
    engine::Text* carPriceText = nullptr;
    Picture carlockedIcon, carUnlockedIcon;
    Picture carbuyingIcon_Coins, carBuyingIcon_Gems, carBuyingIcon_video;
    Picture buyButton_On, buyButton_Off;
    CarBuyingType carBuyingType = CarBuyingType::LOCKED;
    engine::Button* buyButton = nullptr;
    // The control inside adsObject that starts the video purchase (the buy button keeps its
    // look while the entry is sold for a video).
    engine::Button* adsButton = nullptr;
    engine::Image* buyButtonImage = nullptr;
    engine::Text* buyButtonText = nullptr;
    engine::GameObject* lockedObject = nullptr;
    engine::GameObject* adsObject = nullptr;
    engine::GameObject* gemsObject = nullptr;
    engine::GameObject* coinsObject = nullptr;

    // Stores the item and the way, then refreshes the look.
    void UpdateUI(const CarItem& carItem, CarBuyingType carBuyingType);
    using Upgrade::UpdateUI;
    void UpdateUIOnCarLocked();
    // The purchase by the current way to buy.
    void UpgradeCar();
    // A coin purchase whatever way the entry shows (the generate button's, which sells for
    // coins only).
    void BuyForCoins();
    void SendBuyCarWithVideoAdEvent();

    // The player's car list item of this model when the list holds it, else carData.
    CarItem& SharedCarData();

private:
    // Pays by `way` (coins or gems) and, when paid, places the car and tells the listeners.
    void Pay(CarBuyingType way);

    engine::ShownValue<int64_t> shownPrice_;
};
