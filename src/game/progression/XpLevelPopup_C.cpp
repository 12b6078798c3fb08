/*
 * Presents a reached level and pays for it. ShowXpLevelPopup opens the view, then either pays
 * through UpdateRewards or, if the reward scene reports an advance payment, only fills in the
 * texts; analytics events follow. Closing hides the view, tells the reward scene, records the
 * event and may request an interstitial. Rewards are looked up by the zero-based level in the
 * player record, so that level must already be raised when the popup is shown.
 */
#include "game/progression/XpLevelPopup_C.h"

#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/progression/RewardScene.h"
#include "game/progression/XpRewardData.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/DesignAnalyticsService.h"
#include "game/services/VeltraxAnalytics.h"
#include "game/state/DataManager.h"
#include "game/state/MoneyText.h"
#include "game/state/Saturating.h"

namespace {

void SetText(engine::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

void Record(std::string_view eventId, const AnalyticsManager::Parameters& parameters = {}) {
    if (AnalyticsManager::instance) AnalyticsManager::instance->RecordEvent(eventId, parameters);
}

// Level, best model, money (short text) and gems, as the level events send them.
AnalyticsManager::Parameters PlayerParameters() {
    const PlayerData& p = DataManager::playerData;
    // The level is sent as displayed, one above the stored one; widening it first keeps the
    // addition from overflowing int32.
    return {
        {"Player_XpLevel", std::to_string(static_cast<int64_t>(p.playerLevel) + 1)},
        {"Player_OwnerCar", std::to_string(p.playerUnlockedCarIndex)},
        {"Player_Coins", MoneyText::Format(p.money)},
        {"Player_Gems", std::to_string(p.gems)},
    };
}

}  // namespace

void XpLevelPopup_C::Awake() {
    if (closeButton) close_ = closeButton->onClick.Subscribe([this] { CloseXpLevelPopup(); });
    if (reward3xButton) reward_ = reward3xButton->onClick.Subscribe([this] { On3XRewardAdButtonClicked(); });
}

// Both handlers capture this, so the subscriptions must not outlive the popup.
void XpLevelPopup_C::OnDestroy() {
    close_.Reset();
    reward_.Reset();
}

// xpLevel is used just for the headline and the log; the reward row comes from the record's
// playerLevel.
void XpLevelPopup_C::ShowXpLevelPopup(int xpLevel) {
    SetText(xpLevelCount, std::to_string(xpLevel));
    if (popupView) popupView->Show();
    if (RewardScene::instance) RewardScene::instance->PlayCelebration();
    const int32_t level = DataManager::playerData.playerLevel;
    engine::Log::Info("XpLevelPopup_C, Xp Level " + std::to_string(xpLevel) + " level " + std::to_string(level));
    // The optional separates two cases that a plain number would merge: 0 means already paid with
    // no new slots, while empty means still to be paid.
    const std::optional<int32_t> paidInAdvance =
        RewardScene::instance ? RewardScene::instance->TakeLevelUpPaidInAdvance() : std::nullopt;
    // Exactly one branch may run: UpdateRewards after an advance payment would credit the coins
    // and gems a second time.
    if (paidInAdvance)
        ShowRewardTexts(level, *paidInAdvance);  // paid when the app went to the background
    else
        UpdateRewards(level);
    SendXpLevelPopupOpen();
    SendPlayerXpLevelOnLevelUp();
    DesignAnalyticsService::NewProgressionEvent(DesignAnalyticsService::ProgressionStatus::Start, "Player_XP",
                                                DataManager::playerData.playerLevel + 1);
}

void XpLevelPopup_C::ShowRewardTexts(int xpLevel, int64_t slotsAdded) {
    const int64_t coins = XpRewardData::GetRewardedCoins(xpLevel);
    SetText(coinsRewardText, MoneyText::Format(coins));
    SetText(gemsRewardText, std::to_string(XpRewardData::GetRewardedGems(xpLevel)));
    SetText(slotsRewardText, std::to_string(slotsAdded));
    // Shows what three times the coins would be: stored level 5 brings 8160, so the text is
    // formatted from 24480. Nothing is credited here.
    SetText(reward3xCoins, MoneyText::Format(SaturatingMul(coins, int64_t{3})));
    // Most high levels add no slots; the slot group is hidden then instead of showing a zero.
    if (slotObject) slotObject->SetActive(slotsAdded != 0);
}

void XpLevelPopup_C::UpdateRewards(int xpLevel) {
    const int64_t coins = XpRewardData::GetRewardedCoins(xpLevel);
    const int gems = XpRewardData::GetRewardedGems(xpLevel);
    const int slotReward = XpRewardData::GetRewarderSlots(xpLevel);
    const int columns = XpRewardData::GetSlotColumnCount(xpLevel);
    PlayerData& player = DataManager::playerData;
    // Must come before playerOwnedSlots is overwritten, since the number shown is the difference:
    // row 5 holds 9 slots, so a player with 8 sees 1. After the assignment it would be 0 and the
    // group would be hidden.
    ShowRewardTexts(xpLevel, static_cast<int64_t>(slotReward) - player.playerOwnedSlots);

    player.money = SaturatingAdd(player.money, coins);
    player.gems = SaturatingAdd(player.gems, static_cast<int64_t>(gems));
    // The table holds a total, not an increment, so it is assigned rather than added.
    player.playerOwnedSlots = slotReward;
    DataManager::SaveData();
    // The counters and the board show what was just paid.
    if (RewardScene::instance) RewardScene::instance->ShowLevelReward(player.playerOwnedSlots, columns);
}

void XpLevelPopup_C::CloseXpLevelPopup() {
    if (popupView) popupView->Hide();
    if (RewardScene::instance) RewardScene::instance->LevelPopupClosed();
    SendXpLevelPopupCloseEvent();
    ShowInterstetialAd();
}

// Requests the video and records the tap; no coins are paid in this method.
void XpLevelPopup_C::On3XRewardAdButtonClicked() {
    if (AdsManager::instance)
        AdsManager::instance->ShowRewardedVideoAd(VideoAdType::DOUBLE_EARNINGS, DoubleCashPlace::XP_LEVEL,
                                                  AdsManager::doubleCashPlacement);
    SendRewardButtonClickedOnXpLevel();
}

void XpLevelPopup_C::ShowInterstetialAd() {
    const int32_t level = DataManager::playerData.playerLevel;
    // Stored levels 1, 3 and 5 close without an ad; 0, 2, 4 and every level from 6 on go ahead to
    // the request.
    if (level <= 5 && level % 2 != 0) return;
    if (AdsManager::instance) AdsManager::instance->ShowInterstetialAd();
    SendXpLevelAdRequestEvent();
}

void XpLevelPopup_C::SendXpLevelPopupOpen() { Record(VeltraxAnalytics::xpLevelPopupOpen); }

void XpLevelPopup_C::SendXpLevelPopupCloseEvent() { Record(VeltraxAnalytics::xpLevelPopupClose); }

void XpLevelPopup_C::SendPlayerXpLevelOnLevelUp() {
    Record(VeltraxAnalytics::xpLevelUpdate, PlayerParameters());
    DesignAnalyticsService::NewDesignEvent(VeltraxAnalytics::xpLevelUpdate,
                                           static_cast<float>(DataManager::playerData.playerUnlockedCarIndex));
}

void XpLevelPopup_C::SendRewardButtonClickedOnXpLevel() {
    // One tap sends two events: the first carries the player's state, the second has no
    // parameters.
    Record(VeltraxAnalytics::xpLevelRewardButton, PlayerParameters());
    Record(VeltraxAnalytics::xpLevelReward);
}

void XpLevelPopup_C::SendXpLevelAdRequestEvent() { Record(VeltraxAnalytics::xpLevelAd); }
