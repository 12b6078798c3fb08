/*
 * Keeps each event's text as a compile-time view over a literal, so a sender needs no object,
 * allocation or start-up order to use it. Only the text on the right is sent: renaming an
 * identifier leaves the event as it was, while editing the text makes it a different event.
 * Identifier and text do not always correspond, so check the text before choosing a constant.
 */
#pragma once
// The analytics event names. Senders take names from here rather than writing them out.
#include <string_view>

// Static constexpr members are implicitly inline, so many source files can include this header and
// still share one definition of each.
class VeltraxAnalytics {
public:
    static constexpr std::string_view appOpen = "App_Open";
    // SoundController sends this name twice per pause, once with the player's figures and once as
    // a design event.
    static constexpr std::string_view appClose = "App_Close";
    static constexpr std::string_view xpLevelPopupOpen = "XpLevel_PopUp_Open";
    static constexpr std::string_view xpLevelPopupClose = "XpLevel_PopUp_Close";
    static constexpr std::string_view xpLevelRewardButton = "XpLevel_Reward_ButtonClicked";
    static constexpr std::string_view xpLevelUpdate = "XpLevel_Update";
    // The lower-case "panel" is part of the text in this pair, unlike in the settings and car
    // selection names.
    static constexpr std::string_view carUpgradePanelOpen = "Car_Upgradepanel_Open";
    static constexpr std::string_view carUpgradePanelClose = "Car_Upgradepanel_Close";
    static constexpr std::string_view purchasedCar = "Purchased_Car";
    static constexpr std::string_view spinWheelOPen = "SpinWheel_Open";
    static constexpr std::string_view spinWheelClose = "SpinWheel_Close";
    static constexpr std::string_view freeSpinWheel = "Free_SpinWheel";
    static constexpr std::string_view gemsSpinWheel = "Gems_SpinWheel";
    static constexpr std::string_view videoSpinWheel = "Video_SpinWheel";
    // One letter away from spinWheelReward below, which sends "Ad_Reward_SpinWheel"; mixing them
    // up still compiles.
    static constexpr std::string_view spinWheelRewards = "SpinWheel_Rewards";
    static constexpr std::string_view gameOver = "GameOver";
    // The text starts with a digit, which no C++ identifier can, so the two share little.
    static constexpr std::string_view rewardButtonIngameOver = "5X_RewardClicked";
    static constexpr std::string_view gameStart = "GameStart";
    static constexpr std::string_view freeCarGift_Open = "FreeCarPanel_Open";
    static constexpr std::string_view freeCarGift_Closed = "FreeCarPanel_Closed";
    static constexpr std::string_view freeCarGiftClaimed = "FreeCarGift_Claimed";
    static constexpr std::string_view freeParachute_Open = "FreeParachutePanel_Open";
    static constexpr std::string_view freeParachute_Closed = "FreeParachutePanel_Closed";
    // Has an underscore after "Free", which the two panel names above lack.
    static constexpr std::string_view freeParachuteGiftClaimed = "Free_ParachuteGift_Claimed";
    static constexpr std::string_view ratingPopupOpen = "RatingPopUp_Open";
    static constexpr std::string_view ratingPopupClose = "RatingPopUp_Close";
    static constexpr std::string_view onRatingButtonClicked = "RatingButton_Clicked";
    static constexpr std::string_view settingsPanelOpen = "SettingsPanel_Open";
    static constexpr std::string_view settingsPanelClose = "SettingsPanel_Close";
    static constexpr std::string_view carSelectionPanel_Open = "CarSelectionPanel_Open";
    static constexpr std::string_view carSelectionpanel_Close = "CarSelectionPanel_Close";
    static constexpr std::string_view dashboard2XCoins = "DashBoard_2x_Coins";
    static constexpr std::string_view sceneLoaded = "Scene_Loaded";
    // From here to the end each text starts with "Ad_", which sets these events apart from the
    // gameplay events with similar identifiers.
    static constexpr std::string_view xpLevelAd = "Ad_XpLevel";
    static constexpr std::string_view gameOverAd = "Ad_GameOver";
    static constexpr std::string_view dashBoard2Xreward = "Ad_Reward_Dashboard2x";
    static constexpr std::string_view spinWheelReward = "Ad_Reward_SpinWheel";
    static constexpr std::string_view gameOverReward = "Ad_Reward_GameOver";
    static constexpr std::string_view freeCarReward = "Ad_Reward_FreeCar";
    static constexpr std::string_view buyCarReward = "Ad_Reward_BuyCar";
    static constexpr std::string_view xpLevelReward = "Ad_Reward_XpLevel";
    // The identifier speaks of a request, the text of a video shown; the interstitial pair below
    // follows the same pattern.
    static constexpr std::string_view rewardedVideoAdRequestSuccess = "Ad_RewardedVideoShown";
    static constexpr std::string_view rewardedVideoAdRequestFailed = "Ad_RewardedVideoFailed";
    static constexpr std::string_view interstetialAdRequestSuccess = "Ad_InterstetialAdShown";
    static constexpr std::string_view interstetialAdRequestFailed = "Ad_InterstetialAdFailed";
};
