/*
 * Moves the tutorial along by switching panels as purchase and merge events arrive. Init shows the
 * buy hint, a purchase swaps it for the intermediate one, and a delayed call then brings the merge
 * hint. The first merge saves isUserPlayedTutorial, after which both event handlers return at
 * once.
 */
#include "game/garage/DashBoard_C.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/garage/Car_C.h"
#include "game/garage/Slot.h"
#include "game/state/DataManager.h"

namespace {
void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

DashBoard_C::DashBoard_C() {
    // Invoke finds the method by this name, so it must match the string used in
    // OnSuccessfullCarPurchase.
    DefineOperation("ShowMergeCarPanel", [this] { ShowMergeCarPanel(); });
}

void DashBoard_C::OnEnable() {
    if (subscribed_) return;
    purchaseSubscription_ = Car_C::OnPurchasingCar.Subscribe([this] { OnSuccessfullCarPurchase(); });
    mergeSubscription_ = Slot::OnCarMerge.Subscribe([this] { OnCarMerge(); });
    subscribed_ = true;
}

void DashBoard_C::OnDisable() {
    if (!subscribed_) return;
    purchaseSubscription_.Reset();
    mergeSubscription_.Reset();
    subscribed_ = false;
}

void DashBoard_C::Init() {
    if (!DataManager::playerData.isUserPlayedTutorial) ShowMainMenuTutorial();
}

void DashBoard_C::ShowMainMenuTutorial() {
    SetActive(tutorialView, true);
    SetActive(buyNewCarPanel, true);
    SetActive(mergeCarPanel, false);
    SetActive(newTutorialPanel, false);
    if (tutorialView) engine::Log::Info("Index : " + std::to_string(tutorialView->transform()->GetSiblingIndex()));
}

// Until the first merge, every further purchase repeats this step. It hides carHolderObject, which
// only the delayed ShowMergeCarPanel turns back on.
void DashBoard_C::OnSuccessfullCarPurchase() {
    if (DataManager::playerData.isUserPlayedTutorial) return;
    SetActive(buyNewCarPanel, false);
    SetActive(mergeCarPanel, false);
    SetActive(newTutorialPanel, true);
    SetActive(carHolderObject, false);
    Invoke("ShowMergeCarPanel", 4.0f);
}

// Does not check the tutorial flag, so a call still pending after a quick merge switches the
// panels all the same.
void DashBoard_C::ShowMergeCarPanel() {
    if (tutorialView) tutorialView->transform()->SetSiblingIndex(6);
    SetActive(buyNewCarPanel, false);
    SetActive(mergeCarPanel, true);
    SetActive(newTutorialPanel, false);
    SetActive(carHolderObject, true);
}

void DashBoard_C::OnCarMerge() {
    if (DataManager::playerData.isUserPlayedTutorial) return;
    DataManager::playerData.isUserPlayedTutorial = true;
    DataManager::SaveData();
    SetActive(tutorialView, false);
}
