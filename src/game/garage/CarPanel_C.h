#pragma once
// The car shop: one entry per model in model order. It creates the player's car list from the
// configured entries the first time, decides each entry's way to buy from the best unlocked
// model, and buys through the entries (the generate button buys through BuyCar too).
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "game/garage/CarBuyingType.h"
#include "game/state/GarageRules.h"

namespace engine {
class Button;
}

class Car_C;

class CarPanel_C : public engine::Behaviour {
public:
    // Coins by which model k's price rises at each coin purchase (plus the player's level).
    static constexpr std::array<int64_t, GarageRules::kCarModelCount> carPriceMultiplier{
        20LL,
        100LL,
        400LL,
        1500LL,
        5500LL,
        20000LL,
        72500LL,
        262500LL,
        950000LL,
        3437500LL,
        12437500LL,
        45000000LL,
        162812500LL,
        589062500LL,
        2131250000LL,
        7710937500LL,
        27898437500LL,
        100937500000LL,
        365195312500LL,
        1321289062500LL,
        4780468750000LL,
        17295898437500LL,
        62577148437500LL,
        226406250000000LL,
        819145507812500LL,
        2963700000000000LL,
        10722800000000000LL,
        38795300000000000LL,
        140363000000000000LL,
        507837000000000000LL,
        1837370000000000000LL,
        6647670000000000000LL,
        6647670000000000000LL,
        6647670000000000000LL,
        6647670000000000000LL,
        6647670000000000000LL,
        6647670000000000000LL,
        6647670000000000000LL,
        6647670000000000000LL,
        6647670000000000000LL,
    };

    // Set in the scene: entry i sells model i. The entries' buy buttons (and video buttons) are
    // bound to BuyCar(i) by the panel when it awakes; the builder must not bind them itself.
    std::vector<Car_C*> cars;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Builds or refreshes the car list; called by the garage at start.
    void Init();
    // The close button.
    void HideCarPanelView();
    void LoadCarItemData();
    void SaveCarItemData();
    void BuyCar(int index);
    // The generate button's purchase: model `index` for coins, whatever its entry shows.
    void BuyCarForCoins(int index);
    void SendCarPanelOpenEvent();
    void SendCarPanelCloseEvent();

    // Way to buy model `carIndex` with `unlockedCarIndex` the best unlocked model.
    static CarBuyingType GetCarBuyingType(int carIndex, bool isUnlocked, int unlockedCarIndex);

private:
    std::vector<engine::Subscription> bindings_;
};
