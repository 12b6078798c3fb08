/*
 * Runs a spin from the button to the paid prize. The spin entry points reach Spin, which fixes the
 * winning index in itemNumber and starts the timed SpinTheWheel routine. That routine only
 * animates: FinishSpin sets the exact final angle, pays through RewardUser and refreshes the
 * buttons and labels. OnDisable can call FinishSpin early, so the prize must depend on itemNumber
 * and targetAngle_, not on how far the wheel has turned. The index, not the value stored in prize,
 * selects the reward, so the sector order must match the switch in RewardUser.
 */
#include "game/progression/SpinWheel.h"

#include <cmath>
#include <string>

#include "BuildSettings.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ObjectPool.h"
#include "engine/ui/Text.h"
#include "game/garage/ResourcePanel_C.h"
#include "game/garage/SlotManager.h"
#include "game/progression/CoinAnimation.h"
#include "game/progression/XpManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/SoundController.h"
#include "game/services/VeltraxAnalytics.h"
#include "game/state/DataManager.h"
#include "game/state/Saturating.h"

using engine::Log;

namespace {

// Index of the 100-gem sector, the one prize that is held back; it must stay in step with case 2
// of RewardUser.
constexpr int32_t kGemsPrize = 2;
// Limit and step together make six refusals: the saved count goes 0, 5, 10 and so on to 30, and
// the next draw of the gems sector pays.
constexpr int kGemsHoldBackLimit = 30;
constexpr int kGemsHoldBackStep = 5;
constexpr int32_t kVideoSpinsPerWheel = 3;
constexpr int32_t kGiftCars = 4;
constexpr float kIconInterval = 0.1f;
constexpr float kIconScale = 0.7f;

// The wheel's pot times the sector's factor; a pot near the limit pays the limit.
int64_t PotTimes(int64_t factor) { return SaturatingMul(DataManager::playerData.spinWheelCash, factor); }

// The object or one of its parents is going away (scene change, quit).
bool BeingDestroyed(const engine::Transform* t) {
    for (; t; t = t->parent())
        if (t->gameObject()->destroyPending()) return true;
    return false;
}

void SetActive(engine::Button* b, bool active) {
    if (b) b->gameObject()->SetActive(active);
}

AnalyticsManager::Parameters PlayerParameters() {
    const PlayerData& p = DataManager::playerData;
    return {{"Player_XpLevel", std::to_string(XpManager::GetPlayerXpLevel())},
            {"Player_Coins", ResourcePanel_C::IntParseToString(p.money)},
            {"Player_Gems", std::to_string(p.gems)}};
}

}  // namespace

void SpinWheel::Start() {
    spinning = false;
    // Integer division gives whole degrees: six prizes make 60 per sector. An empty list gives 0
    // instead of a division by zero.
    anglePerItem = prize.empty() ? 0.0f : static_cast<float>(360 / static_cast<int>(prize.size()));
    started_ = true;
}

void SpinWheel::OnEnable() {
    UpdateUI();
    SendSpinWheelOpenEvent();
}

// The routine sets spinning and targetAngle_ together before its first wait, and itemNumber is
// drawn before it starts, so FinishSpin has all it needs whenever spinning is true.
void SpinWheel::OnDisable() {
    // Hiding the panel stops its routines: a spin already paid for still lands and pays.
    if (spinning && !BeingDestroyed(transform())) FinishSpin();
}

void SpinWheel::Update() {
    if constexpr (build_settings::kDevControls) {
        // Development key: a spin without cost and without the 100-gems hold-back.
        if (!spinning && engine::Input::Current().GetKeyDown("Space") && !prize.empty()) {
            engine::Random& rng = engine::Random::Current();
            // The upper bound is exclusive, so this gives 1 to 3: turns of 5, 10 or 15 s here,
            // with one full circle per step instead of the four of a normal spin.
            randomTime = rng.Range(1, 4);
            itemNumber = rng.Range(0, static_cast<int>(prize.size()));
            spin_ = StartCoroutine(SpinTheWheel(5.0f * static_cast<float>(randomTime),
                                                anglePerItem * static_cast<float>(itemNumber) +
                                                    360.0f * static_cast<float>(randomTime)));
        }
    }
}

void SpinWheel::SpinTheWheel() {
    Spin();
    if (AnalyticsManager::instance) AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::freeSpinWheel);
}

void SpinWheel::SpinTheWheelWithGems() {
    PlayerData& p = DataManager::playerData;
    if (p.gems < requiredGemsForSpinning) return;
    // The price is taken and saved before the wheel turns, so quitting during the spin does not
    // give the gems back. The event below therefore reports the balance after payment: 12 gems
    // become 7 at a price of 5.
    p.gems -= requiredGemsForSpinning;
    DataManager::SaveData();
    ResourcePanel_C::UpdatePlayerResources();
    Spin();
    if (AnalyticsManager::instance)
        AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::gemsSpinWheel, PlayerParameters());
}

void SpinWheel::SpinTheWheelByAds() {
    // The counter is only read here; it goes up in RewardFreeSpinWheel, so a video that earns no
    // reward uses up none of the three.
    if (spinWheelCounter < kVideoSpinsPerWheel) {
        if (AdsManager::instance)
            AdsManager::instance->ShowRewardedVideoAd(
                VideoAdType::SPIN_WHEEL, DoubleCashPlace::NONE, AdsManager::spinWheelPlacement);
        AnalyticsManager::Parameters params = PlayerParameters();
        params.emplace_back("Video_Ads_Counter", std::to_string(spinWheelCounter));
        if (AnalyticsManager::instance)
            AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::videoSpinWheel, params);
        if (AnalyticsManager::instance) AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::spinWheelReward);
    }
    if (spinWheelCounterText) spinWheelCounterText->SetText(std::to_string(spinWheelCounter) + "/ 3");
}

void SpinWheel::SendSpinWheelCloseEvent() {
    if (AnalyticsManager::instance) AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::spinWheelClose);
}

void SpinWheel::SendSpinWheelOpenEvent() {
    if (AnalyticsManager::instance) AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::spinWheelOPen);
}

// The counter label catches up when the spin lands, as FinishSpin calls UpdateUI.
void SpinWheel::RewardFreeSpinWheel() {
    Spin();
    spinWheelCounter = SaturatingIncrement(spinWheelCounter);
}

void SpinWheel::Spin() {
    if (prize.empty()) return;
    engine::Random& rng = engine::Random::Current();
    randomTime = rng.Range(1, 4);
    itemNumber = GetRandomItemBasedOnProbability();
    Log::Info("SpinWheel - item Number : " + std::to_string(itemNumber));
    // The target is an absolute angle: four full circles per step of randomTime plus the sector's
    // own angle. For index 4 and randomTime 1, 4 x 60 + 1440 = 1680 degrees in 4 s, which leaves
    // the wheel at 240.
    const float target = anglePerItem * static_cast<float>(itemNumber) + 1440.0f * static_cast<float>(randomTime);
    spin_ = StartCoroutine(SpinTheWheel(4.0f * static_cast<float>(randomTime), target));
}

int32_t SpinWheel::GetRandomItemBasedOnProbability() {
    const int count = static_cast<int>(prize.size());
    return GetRandomItemBasedOnProbability([count] { return engine::Random::Current().Range(0, count); });
}

// Draws until a sector may be paid. Any index but the gems one is returned at once; a gems draw
// below the limit raises the saved count and draws again, so one spin can raise it several times.
// The count lives in the preferences and carries over between sessions. Even a source that
// returned nothing but the gems index would end the loop by its seventh draw.
int32_t SpinWheel::GetRandomItemBasedOnProbability(const std::function<int32_t()>& draw) {
    engine::Preferences& prefs = engine::Preferences::Shared();
    for (;;) {
        const int r = draw();
        if (r != kGemsPrize) return r;
        const int held = prefs.GetInt(kGemsProbabilityKey, 0);
        if (held >= kGemsHoldBackLimit) {
            Log::Info("SpinWheel Probability - " + std::to_string(held));
            // Starts the hold-back over, so the next six gems draws are refused again.
            prefs.SetInt(kGemsProbabilityKey, 0);
            return kGemsPrize;
        }
        prefs.SetInt(kGemsProbabilityKey, held + kGemsHoldBackStep);
    }
}

engine::Routine SpinWheel::SpinTheWheel(float time, float maxAngle) {
    spinning = true;
    UpdateButtonInteractable();
    float timer = 0;
    // The remainder keeps the sign of the angle, so a negative one is lifted into 0 to 360: -30
    // becomes 330. The turn then starts where the wheel stands, without a jump.
    float startAngle = std::fmod(transform()->localEulerAngles().z, 360.0f);
    if (startAngle < 0) startAngle += 360.0f;
    // Subtracting the start makes the end independent of it: from 60 to a target of 1680 the wheel
    // turns 1620 degrees.
    const float turn = maxAngle - startAngle;
    targetAngle_ = maxAngle;
    // One curve is picked for the whole turn; -1 stands for no curves and gives constant speed.
    const int curveIndex =
        animationCurves.empty() ? -1 : engine::Random::Current().Range(0, static_cast<int>(animationCurves.size()));
    Log::Info("Animation Curve No. : " + std::to_string(curveIndex));
    // The last frame drawn here can fall short of the full time; FinishSpin closes the gap by
    // setting the target angle itself.
    while (timer < time) {
        const float f = curveIndex >= 0 ? animationCurves[static_cast<size_t>(curveIndex)].Evaluate(timer / time) : timer / time;
        angle_ = startAngle + turn * f;
        transform()->SetLocalEulerAngles({0, 0, angle_});
        timer += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    angle_ = startAngle + turn;
    FinishSpin();
}

void SpinWheel::FinishSpin() {
    angle_ = targetAngle_;
    transform()->SetLocalEulerAngles({0, 0, angle_});
    // Cleared before the reward and the button refresh, since UpdateButtonInteractable reads it to
    // unlock the buttons.
    spinning = false;
    const size_t at = static_cast<size_t>(itemNumber);
    Log::Info("Prize: " + (at < prize.size() ? std::to_string(prize[at]) : std::string()));
    PlayerData& p = DataManager::playerData;
    // The free spin counts as used only on landing, so one cut off by a scene change remains free.
    // UpdateUI below then swaps the free button for the gems and video ones.
    if (!p.isUserUsedFreeSpinWheel) {
        p.isUserUsedFreeSpinWheel = true;
        DataManager::SaveData();
    }
    if (effectObject) effectObject->SetActive(true);
    if (SoundController::instance)
        SoundController::instance->PlaySound(SoundController::instance->spinWheelRewardStart, false);
    RewardUser(itemNumber);
    UpdateButtonInteractable();
    UpdateUI();
}

// Credits the balance first and then starts the icons, which are decoration only. An index outside
// 0 to 5 pays nothing, but the event is still sent.
void SpinWheel::RewardUser(int32_t prizeIndex) {
    switch (prizeIndex) {
        case 0:
            ResourcePanel_C::AddGems(20);
            PlayGemsEffect();
            Log::Info("SpinWheel, Adding 20 Gems");
            break;
        case 1:
        case 3:
        case 5: {
            // Sectors 1, 3 and 5 pay one, two and three times the pot: with 500 in it, 500, 1000
            // or 1500 coins.
            const int64_t amount = PotTimes(prizeIndex == 1 ? 1 : prizeIndex == 3 ? 2 : 3);
            ResourcePanel_C::AddCoins(amount);
            PlayCoinsEffect();
            Log::Info("SpinWheel, Adding " + std::to_string(amount) + " Coins");
            break;
        }
        case 2:
            ResourcePanel_C::AddGems(100);
            PlayGemsEffect();
            Log::Info("SpinWheel, Adding 100 Gems");
            break;
        case 4:
            GenerateGifts();
            break;
        default:
            break;
    }
    SendPlayerRewardAfterSpinWheel();
}

// Reward text for analytics. It repeats the cases of RewardUser by hand and works the coin amounts
// out again from the pot, so a changed prize has to be changed in both.
std::string SpinWheel::PlayerRewards(int32_t rewardIndex) const {
    switch (rewardIndex) {
        case 0: return "20 Gems";
        case 1: return std::to_string(PotTimes(1)) + " Coins";
        case 2: return "100 Gems";
        case 3: return std::to_string(PotTimes(2)) + " Coins";
        case 4: return " 4 Car Gifts";
        case 5: return std::to_string(PotTimes(3)) + " Coins";
        default: return "";
    }
}

void SpinWheel::SendPlayerRewardAfterSpinWheel() {
    if (AnalyticsManager::instance)
        AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::spinWheelRewards,
                                                {{"Player_XpLevel", std::to_string(XpManager::GetPlayerXpLevel())},
                                                 {"Rewards", PlayerRewards(itemNumber)}});
}

// The free button and the two paid ones are never shown together; the saved first-spin flag
// decides between them.
void SpinWheel::UpdateUI() {
    const PlayerData& p = DataManager::playerData;
    SetActive(gemsSpinWheelButton, p.isUserUsedFreeSpinWheel);
    SetActive(videoAdsButton, p.isUserUsedFreeSpinWheel);
    SetActive(freeSpinWheelButton, !p.isUserUsedFreeSpinWheel);
    if (coinText1) coinText1->SetText(ResourcePanel_C::IntParseToString(PotTimes(1)));
    if (coinText2) coinText2->SetText(ResourcePanel_C::IntParseToString(PotTimes(2)));
    if (coinText3) coinText3->SetText(ResourcePanel_C::IntParseToString(PotTimes(3)));
    if (spinWheelCounterText) spinWheelCounterText->SetText(std::to_string(spinWheelCounter) + "/ 3");
    if (spinwheelPointer) spinwheelPointer->SetLocalPosition({0, 332, 0});
}

// Spin does not test spinning itself, so locking the buttons is what keeps a tap from starting a
// second turn.
void SpinWheel::UpdateButtonInteractable() {
    for (engine::Button* b : {videoAdsButton, gemsSpinWheelButton, freeSpinWheelButton})
        if (b) b->SetInteractable(!spinning);
}

void SpinWheel::PlayCoinsEffect() {
    // A spin finished by hiding the panel gets here with the wheel inactive; the coins are already
    // credited, so only the flight is dropped.
    if (isActiveAndEnabled()) StartCoroutine(FlyIcons(false));
}

void SpinWheel::PlayGemsEffect() {
    if (isActiveAndEnabled()) StartCoroutine(FlyIcons(true));
}

// Sends one icon per start point, 0.1 s apart; an empty point still uses up its interval.
engine::Routine SpinWheel::FlyIcons(bool gems) {
    for (engine::Transform* point : coinsGenPoints) {
        co_await engine::WaitForSeconds{kIconInterval};
        if (!point) continue;
        // Coins hang on the wheel, gems on effectParent. Spawning gives both the wheel's rotation,
        // which is why gem icons have theirs reset below.
        engine::Transform* parent = gems ? effectParent : transform();
        engine::GameObject* icon =
            engine::ObjectPool::Spawn(kRewardPool, point->position(), transform()->rotation(), parent);
        if (!icon) continue;
        // Coins and gems share one pool, so picture and scale are set on every spawn rather than
        // left from the icon's last use.
        if (auto* img = icon->GetComponent<engine::Image>()) img->SetSprite(gems ? gemImage : coinImage);
        if (gems) icon->transform()->SetLocalEulerAngles({0, 0, 0});
        icon->transform()->SetLocalScale({kIconScale, kIconScale, kIconScale});
        if (auto* flight = icon->GetComponent<CoinAnimation>())
            flight->PlayAnimation(gems ? gemsEndPosition : coinsEndPosition, gems, true);
    }
}

void SpinWheel::GenerateGifts() {
    Log::Info("SpinWheel - Gift Reward");
    // Without a slot manager this prize gives no cars.
    if (!SlotManager::instance) return;
    SlotManager::instance->SetGiftSreward(true, kGiftCars);
    SlotManager::instance->GenerateGifts();
}
