#pragma once
// The level-up popup: shows the new level, pays its coins and gems, opens its slots, offers a
// video for three times the coins, and may show an interstitial when closed.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace engine {
class Button;
class GameObject;
class Text;
class UIView;
}  // namespace engine

class XpLevelPopup_C : public engine::Behaviour {
public:
    // Set in the scene.
    engine::Text* xpLevelCount = nullptr;
    engine::Text* coinsRewardText = nullptr;
    engine::Text* gemsRewardText = nullptr;
    engine::Text* slotsRewardText = nullptr;
    engine::Text* reward3xCoins = nullptr;
    engine::GameObject* coinsReward = nullptr;
    engine::GameObject* gemsReward = nullptr;
    engine::GameObject* slotObject = nullptr;
    // The popup's view (its object is named "XpLevelPopup"), its close control ("CloseButton")
    // and the triple-coins video button, bound by the popup when it awakes.
    engine::UIView* popupView = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Button* reward3xButton = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void ShowXpLevelPopup(int xpLevel);
    void UpdateRewards(int xpLevel);
    void CloseXpLevelPopup();
    void On3XRewardAdButtonClicked();
    void ShowInterstetialAd();

    void SendXpLevelPopupOpen();
    void SendXpLevelPopupCloseEvent();
    void SendPlayerXpLevelOnLevelUp();
    void SendRewardButtonClickedOnXpLevel();
    void SendXpLevelAdRequestEvent();

private:
    // The four reward texts and the slot group of stored level `xpLevel`, `slotsAdded` slots.
    void ShowRewardTexts(int xpLevel, int64_t slotsAdded);

    engine::Subscription close_, reward_;
};
