/*
 * Compares the event name constants with their expected text, row by row, and then checks that no
 * two of them are equal; it needs neither an engine nor a fixture.
 */
#include "game/services/VeltraxAnalytics.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

namespace {

TEST(VeltraxAnalytics, EventNamesAreTheServiceNames) {
    // Both members are string views, so EXPECT_EQ compares the characters and not the addresses.
    struct Case {
        std::string_view field;
        std::string_view expected;
    };
    using V = VeltraxAnalytics;
    // The texts are written out because they cannot be derived from the field names:
    // rewardButtonIngameOver, for example, stands for "5X_RewardClicked". A changed constant
    // therefore fails here until its row is changed too. Only names with a row are checked, so a
    // new constant needs one of its own.
    const Case cases[] = {
        {V::appOpen, "App_Open"},
        {V::appClose, "App_Close"},
        {V::xpLevelPopupOpen, "XpLevel_PopUp_Open"},
        {V::xpLevelPopupClose, "XpLevel_PopUp_Close"},
        {V::xpLevelRewardButton, "XpLevel_Reward_ButtonClicked"},
        {V::xpLevelUpdate, "XpLevel_Update"},
        {V::carUpgradePanelOpen, "Car_Upgradepanel_Open"},
        {V::carUpgradePanelClose, "Car_Upgradepanel_Close"},
        {V::purchasedCar, "Purchased_Car"},
        {V::spinWheelOPen, "SpinWheel_Open"},
        {V::spinWheelClose, "SpinWheel_Close"},
        {V::freeSpinWheel, "Free_SpinWheel"},
        {V::gemsSpinWheel, "Gems_SpinWheel"},
        {V::videoSpinWheel, "Video_SpinWheel"},
        {V::spinWheelRewards, "SpinWheel_Rewards"},
        {V::gameOver, "GameOver"},
        {V::rewardButtonIngameOver, "5X_RewardClicked"},
        {V::gameStart, "GameStart"},
        {V::freeCarGift_Open, "FreeCarPanel_Open"},
        {V::freeCarGift_Closed, "FreeCarPanel_Closed"},
        {V::freeCarGiftClaimed, "FreeCarGift_Claimed"},
        {V::freeParachute_Open, "FreeParachutePanel_Open"},
        {V::freeParachute_Closed, "FreeParachutePanel_Closed"},
        {V::freeParachuteGiftClaimed, "Free_ParachuteGift_Claimed"},
        {V::ratingPopupOpen, "RatingPopUp_Open"},
        {V::ratingPopupClose, "RatingPopUp_Close"},
        {V::onRatingButtonClicked, "RatingButton_Clicked"},
        {V::settingsPanelOpen, "SettingsPanel_Open"},
        {V::settingsPanelClose, "SettingsPanel_Close"},
        {V::carSelectionPanel_Open, "CarSelectionPanel_Open"},
        {V::carSelectionpanel_Close, "CarSelectionPanel_Close"},
        {V::dashboard2XCoins, "DashBoard_2x_Coins"},
        {V::sceneLoaded, "Scene_Loaded"},
        {V::xpLevelAd, "Ad_XpLevel"},
        {V::gameOverAd, "Ad_GameOver"},
        {V::dashBoard2Xreward, "Ad_Reward_Dashboard2x"},
        {V::spinWheelReward, "Ad_Reward_SpinWheel"},
        {V::gameOverReward, "Ad_Reward_GameOver"},
        {V::freeCarReward, "Ad_Reward_FreeCar"},
        {V::buyCarReward, "Ad_Reward_BuyCar"},
        {V::xpLevelReward, "Ad_Reward_XpLevel"},
        {V::rewardedVideoAdRequestSuccess, "Ad_RewardedVideoShown"},
        {V::rewardedVideoAdRequestFailed, "Ad_RewardedVideoFailed"},
        {V::interstetialAdRequestSuccess, "Ad_InterstetialAdShown"},
        {V::interstetialAdRequestFailed, "Ad_InterstetialAdFailed"},
    };
    // The set drops equal texts, so two rows with the same name would leave it one short of the
    // number of rows.
    std::set<std::string_view> distinct;
    for (const Case& c : cases) {
        // An EXPECT lets the loop go on, so one run reports every wrong name and the set is still
        // filled for the last check.
        EXPECT_EQ(c.field, c.expected);
        distinct.insert(c.field);
    }
    // Two fields sharing a name would merge two events in the reports.
    EXPECT_EQ(distinct.size(), std::size(cases));
}

}  // namespace
