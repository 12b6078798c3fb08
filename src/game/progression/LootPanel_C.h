#pragma once
// The loot box of the garage. The claim button shakes the box open (the animator's "Open"
// trigger, 1 s), the open box glows and sparkles, and 1.5 s after the claim one gift drawn by
// weight is paid: coins (half, one, two or three times the player's money), gems (20 to 100) or
// one to four gift cars for the board. Between two boxes lies a waiting time, kept across restarts
// in the preferences ("LootBoxReadyTimeTicks", the local tick count when the next box is ready)
// and counted down on the timer button that stands in for the claim button meanwhile.
//
// Scene set-up: lootView (the panel's view), the box pictures and effects, anim, resultText,
// giftImage, coinsGiftImage, gemsGiftPack, carsGiftImage, resultPanel, claimButton, timerButton,
// timerText (the countdown on the timer button), topPanel and waitingSeconds.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class ParticleSystem;
struct Sprite;
class Text;
class Transform;
class UIView;
}  // namespace engine

class LootPanel_C : public engine::Behaviour {
public:
    using Picture = std::shared_ptr<const engine::Sprite>;
    static constexpr const char* kReadyTimeKey = "LootBoxReadyTimeTicks";

    engine::UIView* lootView = nullptr;
    engine::Transform* lootBoxTransform = nullptr;
    engine::GameObject* lootBoxOpenImageObject = nullptr;
    engine::GameObject* lootBoxClosedImageObject = nullptr;
    engine::ParticleSystem* glowParticles = nullptr;
    engine::ParticleSystem* sparkleParticles = nullptr;
    engine::Animator* anim = nullptr;
    engine::ParticleSystem* resultGlowParticle = nullptr;
    engine::Text* resultText = nullptr;
    engine::Image* giftImage = nullptr;
    Picture coinsGiftImage;
    Picture gemsGiftPack;
    Picture carsGiftImage;
    engine::GameObject* resultPanel = nullptr;
    engine::GameObject* claimButton = nullptr;
    engine::GameObject* timerButton = nullptr;
    engine::Text* timerText = nullptr;
    engine::GameObject* topPanel = nullptr;
    // Seconds between two boxes (chosen with the economy simulation; see the README).
    float waitingSeconds = 0;

    int32_t triggerlootOpenAnim = 0;
    std::vector<int32_t> giftPacks;
    std::vector<int32_t> CoinsGiftTotalProbability;
    std::vector<int32_t> GemsGiftProbabilityList;
    std::vector<int32_t> CarsGiftsProbabilityList;
    int32_t giftType = 0;
    int32_t giftIndex = 0;

    // The fixed weights of the outcomes (also read by the economy simulation).
    static constexpr int32_t giftPacks0Probability = 60;
    static constexpr int32_t giftPack1Probability = 10;
    static constexpr int32_t giftPack2Probability = 30;
    static constexpr int32_t coinType0Probability = 30;
    static constexpr int32_t coinType1Probability = 30;
    static constexpr int32_t coinType2Probability = 30;
    static constexpr int32_t coinType3Probability = 10;
    static constexpr int32_t gemsType0Probability = 50;
    static constexpr int32_t gemsType1Probability = 20;
    static constexpr int32_t gemsType2Probability = 20;
    static constexpr int32_t gemsType3Probability = 10;
    static constexpr int32_t carsType0Probability = 30;
    static constexpr int32_t carsType1Probability = 30;
    static constexpr int32_t carsType2Probability = 30;
    static constexpr int32_t carsType3Probability = 30;
    // The gems of each gem outcome.
    static constexpr int64_t kGemAmounts[4] = {20, 40, 60, 100};

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void ClaimGift();
    void ClosePanel();
    void ResetLootBox();
    void HideLootBoxClosedUI(bool status);
    void Initialize();
    void GenerateCoinsProbabilityList();
    void GenerateGemsProbabilityList();
    void GenerateCarsProbabilityList();
    void GenerateRandomNumber();
    void OnShakeAnimationComplete();
    void ShowResult();
    void UpdateUIBasedOnReward();

    // Seconds until the next box can be opened (0: it can).
    double SecondsUntilReady() const;
    // The coin amount of a coin outcome for a balance (saturating products).
    static int64_t CoinAmount(int32_t index, int64_t money);

private:
    void ShowClaimOrTimer();
    // The countdown text: "H:MM:SS", or "MM:SS" under an hour.
    static std::string CountdownText(double seconds);

    bool opening_ = false;  // claimed, result not yet shown
    int lastShownSecond_ = -1;
};
