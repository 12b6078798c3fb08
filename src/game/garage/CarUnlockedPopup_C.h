#pragma once
// The popup that shows a new best model after a merge. While it is open a level-up popup waits;
// closing it opens that one 0.5 s later.
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "game/state/GarageRules.h"

namespace engine {
class Button;
class Image;
class UIView;
}  // namespace engine

class CarUnlockedPopup_C : public engine::Behaviour {
public:
    // Seconds from closing this popup to the waiting level-up popup.
    static constexpr float kXpLevelPopupDelay = GarageRules::Seconds(GarageRules::kLevelPopupDelayMs);

    // Set in the scene.
    engine::Image* carImage = nullptr;
    engine::Image* speedSlider = nullptr;         // fill amount
    engine::Image* accelarationSlider = nullptr;  // fill amount
    // The popup's view (its object is named "CarUnlockedPopup"), and its close control
    // ("CloseButton"), bound by the popup when it awakes.
    engine::UIView* popupView = nullptr;
    engine::Button* closeButton = nullptr;

    CarUnlockedPopup_C();

    void Awake() override;
    void OnDestroy() override;

    void ShowCarUnlockedPopup();
    void HideCarUnlockedPopup();
    void ShowXplevelPopupDelay();

private:
    engine::Subscription closeSubscription_;
};
