/*
 * Runs a prize wheel from the frame loop. TurnWheel and, on a first visit, OnEnable write a time
 * stamp to the preferences; SetNextFreeTime derives the next ready time from it, and Update
 * switches the buttons once that moment has come. TurnWheel only sets a turn up: it fixes the
 * target angle and takes the cost, while Update eases the wheel over the following frames and then
 * has GiveAwardByAngle pay. isStarted links the two halves and keeps a second turn out meanwhile.
 */
#include "game/progression/SpinWheel_C.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/garage/ResourcePanel_C.h"
#include "game/garage/SlotManager.h"
#include "game/progression/LocalClock.h"
#include "game/state/DataManager.h"
#include "game/state/Saturating.h"

using engine::Log;

namespace {

constexpr float kFullTurns = 1800.0f;  // five full turns
// Longer than the 24 h wait on purpose: a stamp 7 days back puts the next free turn 6 days in the
// past, so the first Update finds it ready.
constexpr int64_t kFirstVisitBack = 7 * LocalClock::kTicksPerDay;

// Reads the pot from the record at each call, so the sector labels and the payment use the same
// formula; a huge pot stops at the int64 limit instead of wrapping.
int64_t PotTimes(int64_t factor) { return SaturatingMul(DataManager::playerData.spinWheelCash, factor); }

void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

}  // namespace

// On false, ticks is left untouched, so callers must supply their own fallback.
bool SpinWheel_C::StoredLastFreeTurn(int64_t& ticks) {
    engine::Preferences& prefs = engine::Preferences::Shared();
    if (!prefs.HasKey(LAST_FREE_TURN_TIME_NAME)) return false;
    const std::optional<int64_t> parsed = LocalClock::ParseTicks(prefs.GetString(LAST_FREE_TURN_TIME_NAME));
    if (!parsed) return false;
    ticks = *parsed;
    return true;
}

void SpinWheel_C::OnEnable() {
    if (_isFreeTurnEnabled) {
        int64_t stored = 0;
        // Absent, or not a tick count (an edited or damaged store): as on a first visit.
        if (!StoredLastFreeTurn(stored)) {
            if (engine::Preferences::Shared().HasKey(LAST_FREE_TURN_TIME_NAME))
                Log::Warning("SpinWheel_C, stored last free turn time is not a tick count: written again");
            engine::Preferences::Shared().SetString(
                LAST_FREE_TURN_TIME_NAME, std::to_string(std::max<int64_t>(LocalClock::NowTicks() - kFirstVisitBack, 0)));
        }
        // Leaves the free turn marked as not ready even if the wait is over; the next Update
        // compares the clock and shows the free button.
        SetNextFreeTime();
    }
    DisplayUI(_isFreeTurnAvailable);
}

void SpinWheel_C::Update() {
    if (_isFreeTurnEnabled) UpdateFreeTurnTimer();
    if (!isStarted) return;
    currentLerpRotationTime += engine::Time::deltaTime();
    if (currentLerpRotationTime <= kTurnSeconds && angle_ != finalAngle) {
        // The factor 0.25 is 1 / kTurnSeconds, so t runs from 0 to 1 over the turn; change both
        // together.
        const float t = currentLerpRotationTime * 0.25f;
        // A quintic ease with zero speed at both ends: t = 0.5 gives 0.125 * (0.5 * -12 + 10) =
        // 0.5, and t = 1 gives 1.
        const float s = std::clamp(t * t * t * (t * (6 * t - 15) + 10), 0.0f, 1.0f);
        angle_ = startAngle + (finalAngle - startAngle) * s;
        if (spinWheelObject) spinWheelObject->SetLocalEulerAngles({0, 0, angle_});
        return;
    }
    currentLerpRotationTime = kTurnSeconds;
    isStarted = false;
    // fmod keeps the sign and drops the full turns: -1860 becomes -60, and -2160 becomes 0. The
    // result both selects the prize and is where the next turn starts, so it must be set before
    // the award.
    startAngle = std::fmod(finalAngle, 360.0f);
    GiveAwardByAngle();
}

void SpinWheel_C::TurnSpinWheel() {
    if (_isFreeTurnAvailable) TurnWheel(true);
}

// Unlike TurnSpinWheel this does not ask whether a free turn is ready; it still stamps the time,
// so the wait starts over.
void SpinWheel_C::TurnWheelForFree() { TurnWheel(true); }

void SpinWheel_C::TurnWheelForGems() {
    // TurnWheel takes the cost without testing the balance, so the test has to be here: with a
    // cost of 5, 5 gems are enough and 4 do nothing.
    if (DataManager::playerData.gems >= turnCost) TurnWheel(false);
}

void SpinWheel_C::OnClickTurnSpinWheelButton(int index) {
    if (index == static_cast<int>(PaidSpinType::GEMS)) TurnWheelForGems();
}

void SpinWheel_C::TurnWheelForVideoAds() {}

void SpinWheel_C::HideSpinWheelPanel() {
    if (panelView) panelView->Hide();
}

void SpinWheel_C::TurnWheel(bool isFree) {
    // A turn asked for while one runs would take its cost and drop the running turn's prize.
    if (isStarted) return;
    currentLerpRotationTime = 0;
    sectorsAngles = {60, 120, 180, 240, 300, 360};
    const float a = sectorsAngles[static_cast<size_t>(engine::Random::Current().Range(0, 6))];
    isStarted = true;
    // Negative for a backwards turn. Sector 120 gives -(120 + 1800) = -1920, which is reduced to
    // -120 when the turn ends.
    finalAngle = -(a + kFullTurns);
    if (isFree) {
        // The stamp must be stored before SetNextFreeTime, which reads it back from the
        // preferences; the other way round the wait would count from the previous free turn.
        engine::Preferences::Shared().SetString(LAST_FREE_TURN_TIME_NAME, std::to_string(LocalClock::NowTicks()));
        SetNextFreeTime();
    } else {
        PlayerData& p = DataManager::playerData;
        p.gems = SaturatingSub<int64_t>(p.gems, turnCost);
        DataManager::SaveData();
        ResourcePanel_C::UpdatePlayerResources();
    }
}

void SpinWheel_C::SetNextFreeTime() {
    // Start values for the label: DisplayUI below shows 24:00:00 with the default limits until the
    // next timer update computes the real remainder.
    _timerRemainingHours = _timerMaxHours;
    _timerRemainingMinutes = _timerMaxMinutes;
    _timerRemainingSeconds = _timerMaxSeconds;
    int64_t last = 0;
    if (!StoredLastFreeTurn(last)) last = LocalClock::NowTicks();
    const int64_t wait = static_cast<int64_t>(_timerMaxHours) * LocalClock::kTicksPerHour +
                         static_cast<int64_t>(_timerMaxMinutes) * LocalClock::kTicksPerMinute +
                         static_cast<int64_t>(_timerMaxSeconds) * LocalClock::kTicksPerSecond;
    nextFreeTurnTime = SaturatingAdd(last, wait);
    _isFreeTurnAvailable = false;
    DisplayUI(false);
}

void SpinWheel_C::UpdateFreeTurnTimer() {
    if (_isFreeTurnAvailable) return;
    // Negative once the time has passed, for example after days away; that falls under the one
    // second limit below and makes the turn ready.
    const int64_t left = SaturatingSub(nextFreeTurnTime, LocalClock::NowTicks());
    // The hours, minutes and seconds parts of the time left (whole days are not counted).
    _timerRemainingHours = static_cast<int32_t>(left / LocalClock::kTicksPerHour % 24);
    _timerRemainingMinutes = static_cast<int32_t>(left / LocalClock::kTicksPerMinute % 60);
    _timerRemainingSeconds = static_cast<int32_t>(left / LocalClock::kTicksPerSecond % 60);
    // Whole days still count: right after a turn a full day is left, which has no hours part.
    if (left < LocalClock::kTicksPerSecond) {
        _isFreeTurnAvailable = true;
        DisplayUI(true);
    } else {
        _isFreeTurnAvailable = false;
        ShowCountdown();
    }
}

void SpinWheel_C::ShowCountdown() {
    // Every frame of a wait comes here; the text changes once a second.
    const std::array<int32_t, 3> hms{
        std::max(_timerRemainingHours, 0), std::max(_timerRemainingMinutes, 0), std::max(_timerRemainingSeconds, 0)};
    shownCountdown_.Show(timerText, hms, [](const std::array<int32_t, 3>& t) {
        char text[48];
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", t[0], t[1], t[2]);
        return std::string(text);
    });
}

void SpinWheel_C::GiveAwardByAngle() {
    // The cases work only while every sector angle is a multiple of 60 and kFullTurns a multiple
    // of 360. Sector 360 arrives here as 0 and pays REWARD_1, sector 60 as -60 and pays REWARD_2;
    // an angle outside the list pays nothing.
    switch (static_cast<int>(startAngle)) {
        case 0: RewardUser(SPINWHEEL_REWARDS::REWARD_1); break;
        case -60: RewardUser(SPINWHEEL_REWARDS::REWARD_2); break;
        case -120: RewardUser(SPINWHEEL_REWARDS::REWARD_3); break;
        case -180: RewardUser(SPINWHEEL_REWARDS::REWARD_4); break;
        case -240: RewardUser(SPINWHEEL_REWARDS::REWARD_5); break;
        case -300: RewardUser(SPINWHEEL_REWARDS::REWARD_6); break;
        default: break;
    }
}

// The coin sectors are REWARD_2, REWARD_4 and REWARD_6, paying one, two and three times the pot;
// their labels are reward1Text, reward2Text and reward3Text.
void SpinWheel_C::RewardUser(SPINWHEEL_REWARDS rewardType) {
    switch (rewardType) {
        case SPINWHEEL_REWARDS::REWARD_1:
            Log::Info("SpinWheel_C, Rewarding User - Reward1 20 Gems");
            ResourcePanel_C::AddGems(20);
            break;
        case SPINWHEEL_REWARDS::REWARD_2:
            ResourcePanel_C::AddCoins(PotTimes(1));
            Log::Info("SpinWheel_C, Rewarding User - Reward2 coins Pack 1");
            break;
        case SPINWHEEL_REWARDS::REWARD_3:
            Log::Info("SpinWheel_C, Rewarding User - Reward3 cars");
            // The car sector pays one gift car, on top of any gifts still waiting for a slot.
            if (SlotManager* slots = SlotManager::instance) {
                slots->SetGiftSreward(true, SaturatingIncrement(slots->totalGiftsCount));
                slots->GenerateGifts();
            }
            break;
        case SPINWHEEL_REWARDS::REWARD_4:
            ResourcePanel_C::AddCoins(PotTimes(2));
            Log::Info("SpinWheel_C, Rewarding User - Reward4 coins pack 2");
            break;
        case SPINWHEEL_REWARDS::REWARD_5:
            Log::Info("SpinWheel_C, Rewarding User - Reward5 100 Gems");
            ResourcePanel_C::AddGems(100);
            break;
        case SPINWHEEL_REWARDS::REWARD_6:
            ResourcePanel_C::AddCoins(PotTimes(3));
            Log::Info("SpinWheel_C, Rewarding User - Reward6 coins Pack 3");
            break;
    }
}

// Also refreshes the coin labels, so a changed pot becomes visible at the next call, not by
// itself.
void SpinWheel_C::DisplayUI(bool status) {
    SetActive(freeButton, status);
    SetActive(gemsButton, !status);
    SetActive(videoAdsButton, false);  // no video turn on this wheel
    if (timerText) timerText->gameObject()->SetActive(!status);
    if (!status) ShowCountdown();
    if (reward1Text) reward1Text->SetText(ResourcePanel_C::IntParseToString(PotTimes(1)));
    if (reward2Text) reward2Text->SetText(ResourcePanel_C::IntParseToString(PotTimes(2)));
    if (reward3Text) reward3Text->SetText(ResourcePanel_C::IntParseToString(PotTimes(3)));
}
