#pragma once
// The daily wheel: one free turn per 24 hours (the time of the last free turn is kept in the
// preferences as "LastFreeTurnTimeTicks", local ticks in decimal) and a turn for 5 gems at any
// time. A turn picks one of six sectors with equal chance and turns the wheel backwards through
// five full turns plus the sector's angle in 4 s with a smooth start and stop, then pays the
// sector under the pointer. The free button shows while a free turn is ready; otherwise the gems
// button and the countdown to the next free turn.
//
// Scene set-up: spinWheelObject, reward1Text..reward3Text (the coin sectors), freeButton,
// videoAdsButton (kept hidden: this wheel offers no video turn), gemsButton, timerText, panelView.
#include <array>
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/ui/ShownValue.h"

namespace engine {
class GameObject;
class Text;
class Transform;
class UIView;
}  // namespace engine

class SpinWheel_C : public engine::Behaviour {
public:
    enum class SPINWHEEL_REWARDS : int32_t { REWARD_1 = 0, REWARD_2, REWARD_3, REWARD_4, REWARD_5, REWARD_6 };
    enum class PaidSpinType : int32_t { VIDEOS_ADS = 0, GEMS = 1 };

    static constexpr const char* LAST_FREE_TURN_TIME_NAME = "LastFreeTurnTimeTicks";
    static constexpr float kTurnSeconds = 4.0f;

    engine::Transform* spinWheelObject = nullptr;
    engine::Text* reward1Text = nullptr;
    engine::Text* reward2Text = nullptr;
    engine::Text* reward3Text = nullptr;
    engine::Text* timerText = nullptr;
    engine::UIView* panelView = nullptr;
    bool isStarted = false;
    std::array<float, 6> sectorsAngles{};
    float finalAngle = 0;
    float startAngle = 0;
    float currentLerpRotationTime = 0;
    int32_t turnCost = 5;
    int32_t _timerMaxHours = 24;
    int32_t _timerMaxMinutes = 0;
    int32_t _timerMaxSeconds = 0;
    int32_t _timerRemainingHours = 0;
    int32_t _timerRemainingMinutes = 0;
    int32_t _timerRemainingSeconds = 0;
    int64_t nextFreeTurnTime = 0;  // local ticks
    bool _isFreeTurnEnabled = true;
    bool _isFreeTurnAvailable = false;
    engine::GameObject* freeButton = nullptr;
    engine::GameObject* videoAdsButton = nullptr;
    engine::GameObject* gemsButton = nullptr;

    void OnEnable() override;
    void Update() override;

    void TurnSpinWheel();
    void TurnWheelForFree();
    void TurnWheelForGems();
    void OnClickTurnSpinWheelButton(int index);
    void TurnWheelForVideoAds();
    void HideSpinWheelPanel();

    void TurnWheel(bool isFree);
    void SetNextFreeTime();
    void UpdateFreeTurnTimer();
    void GiveAwardByAngle();
    void RewardUser(SPINWHEEL_REWARDS rewardType);
    void DisplayUI(bool status);

    // The wheel's z angle as last set, in degrees (not reduced).
    float currentAngle() const { return angle_; }

private:
    // The stored time stamp, or nothing when it is absent or not a valid tick count.
    static bool StoredLastFreeTurn(int64_t& ticks);
    void ShowCountdown();

    float angle_ = 0;
    engine::ShownValue<std::array<int32_t, 3>> shownCountdown_;  // hours, minutes, seconds
};
