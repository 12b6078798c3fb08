/*
 * Presents the best unlocked car with its picture, speed and acceleration bars, particles and
 * analytics events. Closing it puts that car to use and, if a level popup is waiting, opens that
 * after a delay. Both steps read playerUnlockedCarIndex, so it must be raised before the popup is
 * shown. The flags in SlotManager keep the two popups in turn.
 */
#include "game/garage/CarUnlockedPopup_C.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIView.h"
#include "game/garage/GameManager.h"
#include "game/garage/SlotManager.h"
#include "game/progression/XpLevelPopup_C.h"
#include "game/services/DesignAnalyticsService.h"
#include "game/state/CarData.h"
#include "game/state/DataManager.h"

CarUnlockedPopup_C::CarUnlockedPopup_C() {
    DefineOperation("ShowXplevelPopupDelay", [this] { ShowXplevelPopupDelay(); });
}

void CarUnlockedPopup_C::Awake() {
    if (!closeButton) return;
    // The handler holds a bare `this`, so the subscription must not outlive the popup; OnDestroy
    // resets it.
    closeSubscription_ = closeButton->onClick.Subscribe([this] { HideCarUnlockedPopup(); });
}

void CarUnlockedPopup_C::OnDestroy() { closeSubscription_.Reset(); }

void CarUnlockedPopup_C::ShowCarUnlockedPopup() {
    const int32_t unlocked = DataManager::playerData.playerUnlockedCarIndex;
    SlotManager* slots = SlotManager::instance;
    if (carImage && slots && slots->itemsDatabase) carImage->SetSprite(slots->itemsDatabase->ItemPicture(unlocked));
    if (popupView) popupView->Show();
    if (speedSlider) speedSlider->SetFillAmount(CarData::GetCarSpeed());
    if (accelarationSlider) accelarationSlider->SetFillAmount(CarData::GetCarAccelaration());
    if (GameManager::instance) GameManager::instance->PlayMainMenuParticles();
    // Models are indexed from zero and reported from one: index 4 is sent as 5.
    DesignAnalyticsService::NewProgressionEvent(DesignAnalyticsService::ProgressionStatus::Start, "Player_CarIndex",
                                                unlocked + 1);
    DesignAnalyticsService::NewDesignEvent("PlayerCar_Unlocked", static_cast<float>(unlocked + 1));
}

void CarUnlockedPopup_C::HideCarUnlockedPopup() {
    if (GameManager::instance) GameManager::instance->UpdateCar(DataManager::playerData.playerUnlockedCarIndex);
    if (popupView) popupView->Hide();
    SlotManager* slots = SlotManager::instance;
    if (!slots) return;
    // This popup's flag is cleared before the waiting one is looked at. Without a SlotManager
    // nothing follows.
    slots->canShowCarUnlockedPopup = false;
    if (slots->canShowXpLevelPopup) Invoke("ShowXplevelPopupDelay", kXpLevelPopupDelay);
}

// The manager and the level are read when the delay ends, so a manager gone by then is skipped and
// the level shown is the current one. Level 4 is shown as 5.
void CarUnlockedPopup_C::ShowXplevelPopupDelay() {
    if (GameManager::instance && GameManager::instance->xpLevelPopup)
        GameManager::instance->xpLevelPopup->ShowXpLevelPopup(DataManager::playerData.playerLevel + 1);
}
