/*
 * Keeps the shop's entries, the saved car list and each entry's way to buy in step.
 * LoadCarItemData creates or repairs the list and refreshes the entries from it; SaveCarItemData
 * collects the entries' data into the list, saves and loads again. A click goes from the button
 * through BuyCar to the entry's UpgradeCar. The list and `cars` are matched by position, so item i
 * has to belong to model i.
 */
#include "game/garage/CarPanel_C.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIView.h"
#include "game/garage/Car_C.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/VeltraxAnalytics.h"
#include "game/state/DataManager.h"
#include "game/state/GarageRules.h"

// Example with the ladder begun and model 10 the best: 10 is locked, 9 goes for a video, 8 for
// gems, models up to HighestCoinModel(10) for coins, and whatever lies between stays locked. The
// order of the tests counts, as the video and gem models are picked out before the coin range is
// looked at.
CarBuyingType CarPanel_C::GetCarBuyingType(int carIndex, bool isUnlocked, int unlockedCarIndex) {
    const int u = unlockedCarIndex;
    if (!isUnlocked) return CarBuyingType::LOCKED;
    if (u >= GarageRules::kShopLadderFrom) {
        if (carIndex == u) return CarBuyingType::LOCKED;  // the newest model is never for sale
        if (carIndex == u - 1) return CarBuyingType::REWARDED_VIDEO;
        if (carIndex == u - 2) return CarBuyingType::GEMS;
        if (carIndex <= GarageRules::HighestCoinModel(u)) return CarBuyingType::COINS;
        return CarBuyingType::LOCKED;
    }
    // Before the ladder begins only model 0 is for sale.
    return carIndex == 0 ? CarBuyingType::COINS : CarBuyingType::LOCKED;
}

void CarPanel_C::Awake() {
    // The handlers hold a weak reference, so a click after the panel is gone does nothing. Each
    // copies its own index, and both buttons of an entry lead to the same BuyCar.
    engine::WeakRef<CarPanel_C> self(this);
    for (size_t i = 0; i < cars.size(); ++i) {
        if (!cars[i]) continue;
        const int index = static_cast<int>(i);
        for (engine::Button* button : {cars[i]->buyButton, cars[i]->adsButton}) {
            if (!button) continue;
            bindings_.push_back(button->onClick.Subscribe([self, index] {
                if (CarPanel_C* panel = self.get()) panel->BuyCar(index);
            }));
        }
    }
}

// Dropping the subscriptions unbinds the buttons.
void CarPanel_C::OnDestroy() { bindings_.clear(); }

void CarPanel_C::OnEnable() {
    LoadCarItemData();
    SendCarPanelOpenEvent();
}

void CarPanel_C::Init() { LoadCarItemData(); }

void CarPanel_C::HideCarPanelView() {
    SaveCarItemData();
    if (auto* view = GetComponent<engine::UIView>())
        view->Hide();
    else
        gameObject()->SetActive(false);
    SendCarPanelCloseEvent();
}

void CarPanel_C::LoadCarItemData() {
    auto& list = DataManager::upgradableItems.carItems;
    // An empty list means a first run: it is filled from the entries' configured data and saved.
    if (list.empty()) {
        for (Car_C* car : cars)
            if (car) list.push_back(car->carData);
        DataManager::SaveData();
        return;
    }
    // A list from an older or edited file: every entry needs its item, at its own position.
    bool repaired = false;
    // A list of 30 items with 40 entries gets items 30 to 39. A null entry still gets a default
    // item, because leaving it out would shift all that follow.
    for (size_t i = list.size(); i < cars.size(); ++i) {
        CarItem item;
        if (cars[i]) item = cars[i]->carData;
        item.carIndex = static_cast<int32_t>(i);
        list.push_back(std::move(item));
        repaired = true;
    }
    // The list is now at least as long as `cars`, so list[i] is in range here and below. Items
    // beyond the last entry are kept untouched.
    for (size_t i = 0; i < cars.size(); ++i) {
        if (list[i].carIndex != static_cast<int32_t>(i)) {
            list[i].carIndex = static_cast<int32_t>(i);
            repaired = true;
        }
    }
    // This runs at every opening of the panel, so the file is written only when something was
    // mended.
    if (repaired) DataManager::SaveData();

    const int u = DataManager::playerData.playerUnlockedCarIndex;
    for (size_t i = 0; i < cars.size(); ++i) {
        if (!cars[i]) continue;
        const CarItem& item = list[i];
        cars[i]->UpdateUI(item, GetCarBuyingType(static_cast<int>(i), item.isUnlocked, u));
    }
}

void CarPanel_C::SaveCarItemData() {
    auto& list = DataManager::upgradableItems.carItems;
    std::vector<CarItem> items;
    items.reserve(cars.size());
    for (Car_C* car : cars)
        if (car) items.push_back(car->SharedCarData());
    list = RecordList<CarItem>(std::move(items), list.capacity());
    // The entries are redrawn with the way to buy they already had; LoadCarItemData at the end
    // works it out anew from the best unlocked model.
    for (Car_C* car : cars)
        if (car) car->UpdateUI(car->SharedCarData(), car->carBuyingType);
    DataManager::SaveData();
    LoadCarItemData();
}

void CarPanel_C::BuyCar(int index) {
    // An index out of range or an empty entry is ignored, since callers other than the panel's own
    // buttons pass one in too.
    if (index < 0 || static_cast<size_t>(index) >= cars.size() || !cars[static_cast<size_t>(index)]) return;
    cars[static_cast<size_t>(index)]->UpgradeCar();
}

void CarPanel_C::BuyCarForCoins(int index) {
    if (index < 0 || static_cast<size_t>(index) >= cars.size() || !cars[static_cast<size_t>(index)]) return;
    cars[static_cast<size_t>(index)]->BuyForCoins();
}

void CarPanel_C::SendCarPanelOpenEvent() {
    if (AnalyticsManager::instance) AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::carSelectionPanel_Open);
}

void CarPanel_C::SendCarPanelCloseEvent() {
    if (AnalyticsManager::instance) AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::carSelectionpanel_Close);
}
