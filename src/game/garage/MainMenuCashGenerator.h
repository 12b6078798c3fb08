#pragma once
// The garage's income factor and double-cash period, and the merge counters that decide when the
// free-car gift, the parachute gift and the rating prompt come. Nothing here is saved.
//
// Scene set-up: slots (the board's slots), timeText (inactive countdown), the free-car gift popup,
// the parachute and the rating prompt.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/ui/ShownValue.h"

namespace engine {
class Text;
}

class Slot;
class FreeCarGift_C;
class Parachute_C;
class RatingPopup_C;

class MainMenuCashGenerator : public engine::Behaviour {
public:
    std::vector<Slot*> slots;
    bool canGenerateDoubleCoins = false;
    float timeForDoubleCoins = 120;
    float startTime = 0;              // time left in the running double-cash period
    int32_t multiplyFactor = 1;
    engine::Text* timeText = nullptr;
    int32_t freeGiftPopupCount = 20;
    int32_t freeGiftPopupCounterToShow = 0;
    int32_t freeCarGiftPopupCount = 15;
    int32_t freeCarGiftPopupCounterToShow = 0;
    int32_t ratingPopupCount = 25;
    int32_t ratingPopupCounterToShow = 0;
    FreeCarGift_C* freeCarGift_C = nullptr;
    Parachute_C* parachute_C = nullptr;
    RatingPopup_C* ratingPopup_C = nullptr;

    void SetCoinsMultiplyReward(bool canGenerateDobuleCoins, int32_t multiplyFactor);
    void DisplayTime(float timeToDisplay);
    void OnSuccessFullCarMerge();
    void ValidateToShowFreeCarPopup();
    void ValidateToShowFreeGiftPopup();
    void ShowRatingPopup();
    void ValidateToShowRatingPopup();
    void GenerateCashInSlots();

    // The popups (FreeCarGift_C::ShowCarGiftPanel, Parachute_C::PlayParachuteGiftAnimation,
    // RatingPopup_C::ShowRatingPopup), when the scene has them.
    void ShowFreeCarGiftPopup();
    void PlayParachuteGift();
    void ShowRatingPrompt();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Subscription mergeSubscription_;
    engine::ShownValue<std::pair<int, int>> shownTime_;  // minutes and seconds
};
