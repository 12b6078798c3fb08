#pragma once
// The wheel of fortune of the garage. Six prizes (20 gems, one, two or three times the player's
// wheel pot in coins, 100 gems, four gift cars); the first spin is free, later ones cost 5 gems or
// a watched video (three per wheel object). The prize is drawn first, then the wheel turns for
// 4, 8 or 12 s along one of its speed curves and stops with that prize under the pointer, which
// sits at a z rotation of prize index x anglePerItem. Coin and gem prizes fly to the counters.
//
// The component sits on the turning wheel. Scene set-up: prize (one entry per sector),
// animationCurves (each maps 0..1 of the time to 0..1 of the turn), the three spin buttons, the
// three coin labels, the video counter label, coinsGenPoints, the two icon targets, the two icon
// pictures, effectParent, effectObject and spinwheelPointer. The flying icons come from the pool
// "SpinWheelReward" (objects with an Image and a CoinAnimation).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/Routine.h"

namespace engine {
class Button;
class GameObject;
struct Sprite;
class Text;
class Transform;
}  // namespace engine

class SpinWheel : public engine::Behaviour {
public:
    static constexpr const char* kRewardPool = "SpinWheelReward";
    static constexpr const char* kGemsProbabilityKey = "GemsProbability";
    using Picture = std::shared_ptr<const engine::Sprite>;

    std::vector<int32_t> prize;
    std::vector<engine::AnimationCurve> animationCurves;
    bool spinning = false;
    float anglePerItem = 0;
    int32_t randomTime = 0;
    int32_t itemNumber = 0;
    engine::Button* freeSpinWheelButton = nullptr;
    engine::Button* videoAdsButton = nullptr;
    engine::Button* gemsSpinWheelButton = nullptr;
    engine::Text* coinText1 = nullptr;
    engine::Text* coinText2 = nullptr;
    engine::Text* coinText3 = nullptr;
    engine::Text* spinWheelCounterText = nullptr;
    int32_t requiredGemsForSpinning = 5;
    std::vector<engine::Transform*> coinsGenPoints;
    engine::Transform* coinsEndPosition = nullptr;
    engine::Transform* gemsEndPosition = nullptr;
    Picture coinImage;
    Picture gemImage;
    engine::Transform* effectParent = nullptr;
    engine::GameObject* effectObject = nullptr;
    engine::Transform* spinwheelPointer = nullptr;
    int32_t spinWheelCounter = 0;  // video spins granted to this wheel object; not saved

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Buttons.
    void SpinTheWheel();
    void SpinTheWheelWithGems();
    void SpinTheWheelByAds();
    void SendSpinWheelCloseEvent();
    // A watched wheel video (reward dispatch).
    void RewardFreeSpinWheel();

    void Spin();
    engine::Routine SpinTheWheel(float time, float maxAngle);
    int32_t GetRandomItemBasedOnProbability();
    // The same with the draws over the prize indexes taken from `draw`.
    int32_t GetRandomItemBasedOnProbability(const std::function<int32_t()>& draw);
    void RewardUser(int32_t prizeIndex);
    std::string PlayerRewards(int32_t rewardIndex) const;
    void UpdateUI();
    void UpdateButtonInteractable();
    void PlayCoinsEffect();
    void PlayGemsEffect();
    void GenerateGifts();

    // The wheel's z angle as last set by a spin, in degrees (not reduced: 3060 after 8.5 turns).
    float currentAngle() const { return angle_; }

private:
    void SendSpinWheelOpenEvent();
    void SendPlayerRewardAfterSpinWheel();
    // The end of a spin: the wheel at its target, the first-spin flag, the effect and the prize.
    void FinishSpin();
    engine::Routine FlyIcons(bool gems);

    engine::RoutineHandle spin_;
    float angle_ = 0;
    float targetAngle_ = 0;
    bool started_ = false;
};
