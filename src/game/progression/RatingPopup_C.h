#pragma once
// Asks the player to rate the app and opens its store page (a build setting). Once rated, the
// idle cash generator never shows it again. Scene set-up: popupView.
#include <string_view>

#include "BuildSettings.h"
#include "engine/Behaviour.h"

namespace engine {
class UIView;
}

class RatingPopup_C : public engine::Behaviour {
public:
    static constexpr std::string_view appLink = build_settings::kStorePageUrl;
    engine::UIView* popupView = nullptr;

    void ShowRatingPopup();
    void HideRatingPopup();
    void OpenPlayStore();
};
