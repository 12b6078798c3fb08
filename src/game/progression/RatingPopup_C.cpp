/*
 * Shows and hides the rating popup, reporting each step to analytics, and records a tap on the
 * rate button as a rating.
 */
#include "game/progression/RatingPopup_C.h"

#include "engine/platform/UrlOpener.h"
#include "engine/ui/UIView.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/VeltraxAnalytics.h"
#include "game/state/DataManager.h"

void RatingPopup_C::ShowRatingPopup() {
    if (popupView) popupView->Show();
    if (AnalyticsManager::instance) AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::ratingPopupOpen);
}

void RatingPopup_C::HideRatingPopup() {
    if (popupView) popupView->Hide();
    if (AnalyticsManager::instance) AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::ratingPopupClose);
}

void RatingPopup_C::OpenPlayStore() {
    // The flag is saved before the store page opens, so it is kept even if the player does not
    // return to the app.
    DataManager::playerData.isAppRated = true;
    DataManager::SaveData();
    engine::UrlOpener::Open(appLink);
    if (AnalyticsManager::instance) AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::onRatingButtonClicked);
    if (popupView) popupView->Hide();
}
