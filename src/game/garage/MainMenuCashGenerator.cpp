/*
 * Runs the period of raised income, which Slot reads through multiplyFactor each time it pays, and
 * counts completed merges to time the two gifts. Awake registers the delayed rating check before
 * Start schedules it by name, and the merge subscription lasts from OnEnable to OnDisable. Each
 * merge event passes through both gift checks, which count first and then test their conditions.
 * Update ends the income period by putting the factor back to 1.
 */
#include "game/garage/MainMenuCashGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "BuildSettings.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "game/garage/Slot.h"
#include "game/progression/FreeCarGift_C.h"
#include "game/progression/Parachute_C.h"
#include "game/progression/RatingPopup_C.h"
#include "game/garage/SlotManager.h"
#include "game/services/AdsManager.h"
#include "game/state/DataManager.h"
#include "game/state/Saturating.h"

namespace {

constexpr float kRatingPopupDelay = 2.0f;
// Added to a threshold once its popup has had its turn: the free-car gift needs 15 merges, then 25
// more, then 35.
constexpr int32_t kPopupCountStep = 10;
constexpr int32_t kGiftsFromUnlockedModel = 6;
constexpr int32_t kRatingMinLevelAtStart = 3;  // stored level must be above this
constexpr int32_t kRatingMinLevelByMerges = 7;
constexpr int32_t kRatingAdCounter = 2;
constexpr const char* kShowRatingPopup = "ShowRatingPopup";

// A popup of the slot manager is due (a level-up or a new car): the gifts wait for a later merge.
bool AnotherPopupIsDue() {
    const SlotManager* sm = SlotManager::instance;
    return sm && (sm->canShowXpLevelPopup || sm->canShowCarUnlockedPopup);
}

}  // namespace

void MainMenuCashGenerator::Awake() {
    DefineOperation(kShowRatingPopup, [this] { ShowRatingPopup(); });
}

void MainMenuCashGenerator::OnEnable() {
    // The handle is kept because the callback captures this; OnDisable drops it, so no merge is
    // counted while the object is disabled.
    mergeSubscription_ = Slot::OnCarMerge.Subscribe([this] { OnSuccessFullCarMerge(); });
}

void MainMenuCashGenerator::OnDisable() { mergeSubscription_.Reset(); }

void MainMenuCashGenerator::Start() { Invoke(kShowRatingPopup, kRatingPopupDelay); }

void MainMenuCashGenerator::Update() {
    if (build_settings::kDevControls && engine::Input::Current().GetKeyDown("R")) {
        // Development key: 0.5 rounded to the nearest even integer.
        engine::Log::Info("MainMenuCashGenerator - round Value : " + std::to_string(static_cast<int>(std::nearbyint(0.5))));
        ShowRatingPrompt();
    }
    if (canGenerateDoubleCoins) {
        // Time goes down before it is shown and tested. With 0.01 s left and a 0.02 s frame it
        // reaches -0.01: the text gets 00:00, then the same frame closes the period.
        startTime -= engine::Time::deltaTime();
        DisplayTime(startTime);
        if (startTime <= 0) {
            engine::Log::Info("MainMenuCashGenerator, time has Finished");
            canGenerateDoubleCoins = false;
            startTime = 0;
            multiplyFactor = 1;
            if (timeText) timeText->gameObject()->SetActive(false);
        }
    }
}

void MainMenuCashGenerator::SetCoinsMultiplyReward(bool canGenerateDobuleCoins, int32_t factor) {
    engine::Log::Info("MainMenuCashGenerator - Double the Cash for 2 min is Set");
    canGenerateDoubleCoins = canGenerateDobuleCoins;
    multiplyFactor = factor;
    if (timeText) timeText->gameObject()->SetActive(true);
    // A new reward restarts the period and does not extend it: with 30 s left, the default clock
    // goes back to 120, not 150.
    startTime = timeForDoubleCoins;
}

void MainMenuCashGenerator::DisplayTime(float timeToDisplay) {
    if (!timeText) return;
    // The last frame of a period can take the time below zero; the text is hidden right after.
    const float t = std::max(timeToDisplay, 0.0f);
    // Both parts round down: 119.5 gives 1 minute and 59 seconds, shown as 01:59.
    const int minutes = static_cast<int>(std::floor(t / 60));
    const int seconds = static_cast<int>(std::floor(std::fmod(t, 60.0f)));
    // Every frame of a period comes here; the text changes once a second.
    shownTime_.Show(timeText, std::pair{minutes, seconds}, [](std::pair<int, int> ms) {
        char text[32];
        std::snprintf(text, sizeof text, "%02d:%02d", ms.first, ms.second);
        return std::string(text);
    });
}

void MainMenuCashGenerator::OnSuccessFullCarMerge() {
    ValidateToShowFreeCarPopup();
    ValidateToShowFreeGiftPopup();
}

// Counting comes before the conditions, so merges made before model index 6 is unlocked still
// bring the gift nearer. If another popup blocks the 15th merge, the counter stays at 15 and the
// 16th merge tries again.
void MainMenuCashGenerator::ValidateToShowFreeCarPopup() {
    freeCarGiftPopupCounterToShow = SaturatingIncrement(freeCarGiftPopupCounterToShow);
    if (DataManager::playerData.playerUnlockedCarIndex < kGiftsFromUnlockedModel) return;
    if (freeCarGiftPopupCounterToShow < freeCarGiftPopupCount) return;
    if (AnotherPopupIsDue()) return;  // the counter keeps its value
    freeCarGiftPopupCount = SaturatingAdd(freeCarGiftPopupCount, kPopupCountStep);
    freeCarGiftPopupCounterToShow = 0;
    engine::Log::Info("MainMenuCashGenerator, Showing Free CarPopup");
    ShowFreeCarGiftPopup();
}

// Works like the free-car check, but the threshold is not raised, so with its default a gift can
// return after 20 further merges.
void MainMenuCashGenerator::ValidateToShowFreeGiftPopup() {
    freeGiftPopupCounterToShow = SaturatingIncrement(freeGiftPopupCounterToShow);
    const PlayerData& player = DataManager::playerData;
    if (player.playerUnlockedCarIndex < kGiftsFromUnlockedModel) return;
    if (freeGiftPopupCounterToShow < freeGiftPopupCount) return;
    if (player.playerSessionNumber % 2 != 0) return;  // only in even-numbered launches
    if (AnotherPopupIsDue()) return;
    freeGiftPopupCounterToShow = 0;
    engine::Log::Info("MainMenuCashGenerator, Showing Free Gift Popup");
    PlayParachuteGift();
}

void MainMenuCashGenerator::ShowRatingPopup() {
    const PlayerData& player = DataManager::playerData;
    // All four conditions must hold at once, and the ad counter must equal 2 exactly: 3 fails.
    // Session 6 with a stored level of 4 passes; level 3 does not.
    if (player.playerSessionNumber % 3 == 0 && AdsManager::adCounter == kRatingAdCounter &&
        player.playerLevel > kRatingMinLevelAtStart && !player.isAppRated) {
        ShowRatingPrompt();
        engine::Log::Info("MainMenuCashGenerator, Rating Popup Showing");
    }
    engine::Log::Info("MainMenuCashGenerator - playerSessionNumber : " + std::to_string(player.playerSessionNumber) +
                      " AdCounter : " + std::to_string(AdsManager::adCounter));
}

// Level 7 itself passes here, unlike the strict comparison in ShowRatingPopup. The first threshold
// is 25; after a prompt it is 35 and counting starts again from 0.
void MainMenuCashGenerator::ValidateToShowRatingPopup() {
    ratingPopupCounterToShow = SaturatingIncrement(ratingPopupCounterToShow);
    const PlayerData& player = DataManager::playerData;
    if (player.playerLevel < kRatingMinLevelByMerges || player.playerSessionNumber % 2 != 0) return;
    if (AnotherPopupIsDue() || player.isAppRated) return;
    if (ratingPopupCounterToShow < ratingPopupCount) return;
    ratingPopupCount = SaturatingAdd(ratingPopupCount, kPopupCountStep);
    ratingPopupCounterToShow = 0;
    ShowRatingPrompt();
    engine::Log::Info("MainMenuCashGenerator, Rating Popup Showing");
}

// Pays the full slots at once, on top of their own timers: AddCash leaves Slot's timer alone, so
// the next regular payment is not delayed.
void MainMenuCashGenerator::GenerateCashInSlots() {
    for (Slot* slot : slots)
        if (slot && slot->currentSlotState == Slot::SlotStates::FULL) slot->AddCash();
}

void MainMenuCashGenerator::ShowFreeCarGiftPopup() {
    if (freeCarGift_C) freeCarGift_C->ShowCarGiftPanel();
}

void MainMenuCashGenerator::PlayParachuteGift() {
    if (parachute_C) parachute_C->PlayParachuteGiftAnimation();
}

void MainMenuCashGenerator::ShowRatingPrompt() {
    if (ratingPopup_C) ratingPopup_C->ShowRatingPopup();
}
