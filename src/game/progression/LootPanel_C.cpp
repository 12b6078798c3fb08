/*
 * Runs the loot box: a claim stores the next ready time and draws a reward, the box opens, and
 * then the reward is paid. ClaimGift, OnShakeAnimationComplete and ShowResult follow each other
 * through timed Invokes. giftType and giftIndex carry the draw to the payout, and opening_ holds
 * off a second claim and the countdown until the result shows. The ready time is kept in the
 * preferences, not in the panel, so the wait goes on while the panel is closed.
 */
#include "game/progression/LootPanel_C.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/scene3d/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/garage/ResourcePanel_C.h"
#include "game/garage/SlotManager.h"
#include "game/progression/LocalClock.h"
#include "game/state/DataManager.h"
#include "game/state/Saturating.h"

namespace {

// The two delays add up: the reward is shown and paid 1.5 seconds after the claim.
constexpr float kShakeSeconds = 1.0f;
constexpr float kOpenSeconds = 0.5f;
// Invoke finds a step by its name, so the name defined in Awake and the one passed to Invoke must
// be the same.
constexpr const char* kOnShakeAnimationComplete = "OnShakeAnimationComplete";
constexpr const char* kShowResult = "ShowResult";

// Writes each outcome's number as often as its weight says: weights 2, 0, 1 give the list 0, 0, 2.
// A weight of zero or less adds nothing but still uses up its number, so later outcomes keep
// theirs.
void Build(std::vector<int32_t>& list, std::initializer_list<int32_t> weights) {
    list.clear();
    int32_t outcome = 0;
    for (int32_t w : weights) {
        for (int32_t i = 0; i < w; ++i) list.push_back(outcome);
        ++outcome;
    }
}

// An even pick from the weighted list: from 0, 0, 2 it gives 0 two times in three. An empty list
// gives -1, which the payout refuses as a gift index.
int32_t Draw(const std::vector<int32_t>& list) {
    if (list.empty()) return -1;
    return list[static_cast<size_t>(engine::Random::Current().Range(0, static_cast<int>(list.size())))];
}

void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

void Play(engine::ParticleSystem* p) {
    if (p) p->Play();
}

void Stop(engine::ParticleSystem* p) {
    if (p) p->Stop();
}

void SetActive(engine::ParticleSystem* p, bool active) {
    if (p) p->gameObject()->SetActive(active);
}

// The stored ready time; an entry that is not a valid tick count counts as none.
std::optional<int64_t> StoredReadyTicks() {
    engine::Preferences& prefs = engine::Preferences::Shared();
    if (!prefs.HasKey(LootPanel_C::kReadyTimeKey)) return std::nullopt;
    return LocalClock::ParseTicks(prefs.GetString(LootPanel_C::kReadyTimeKey));
}

}  // namespace

void LootPanel_C::Awake() {
    triggerlootOpenAnim = engine::Animator::StringToHash("Open");
    DefineOperation(kOnShakeAnimationComplete, [this] { OnShakeAnimationComplete(); });
    DefineOperation(kShowResult, [this] { ShowResult(); });
}

void LootPanel_C::OnEnable() {
    SetActive(topPanel, true);
    ShowClaimOrTimer();
    Initialize();
    // The lists are rebuilt each time the panel is enabled, so changed weights count from then on.
    GenerateCoinsProbabilityList();
    GenerateGemsProbabilityList();
    GenerateCarsProbabilityList();
}

void LootPanel_C::Update() {
    // ClaimGift has hidden the top panel and ShowResult will set the buttons, so they are left
    // alone while the box opens.
    if (opening_) return;
    const double left = SecondsUntilReady();
    const int second = static_cast<int>(std::ceil(left));
    // The text and buttons are set only when the whole second changes, not every frame.
    if (second == lastShownSecond_) return;
    ShowClaimOrTimer();
}

// Reads the stored time on each call. No valid time, or one already reached, gives 0, which means
// the box can be claimed.
double LootPanel_C::SecondsUntilReady() const {
    const std::optional<int64_t> ready = StoredReadyTicks();
    if (!ready) return 0;
    const int64_t now = LocalClock::NowTicks();
    if (*ready <= now) return 0;
    // A clock set back cannot make the wait longer than one waiting time.
    const double left = static_cast<double>(*ready - now) / static_cast<double>(LocalClock::kTicksPerSecond);
    // If 600 seconds are left and the clock is set back a day, the difference is 87,000 seconds;
    // with a waiting time of 3600 it is cut to that.
    return std::min(left, static_cast<double>(waitingSeconds));
}

void LootPanel_C::ShowClaimOrTimer() {
    const double left = SecondsUntilReady();
    // Rounding up keeps the timer on until the wait is really over: 0.2 seconds left still shows
    // 00:01. ClaimGift refuses until the same count is 0, so the button does not appear too early.
    lastShownSecond_ = static_cast<int>(std::ceil(left));
    const bool waiting = lastShownSecond_ > 0;
    SetActive(claimButton, !waiting);
    SetActive(timerButton, waiting);
    if (timerText) timerText->SetText(waiting ? CountdownText(left) : "");
}

// Rounds up and adds the hours only when needed: 3725 gives 1:02:05, 59.2 gives 01:00, and a
// negative time gives 00:00.
std::string LootPanel_C::CountdownText(double seconds) {
    const long total = static_cast<long>(std::ceil(std::max(seconds, 0.0)));
    char text[32];
    if (total >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    else
        std::snprintf(text, sizeof text, "%02ld:%02ld", total / 60, total % 60);
    return text;
}

void LootPanel_C::Initialize() { Build(giftPacks, {giftPacks0Probability, giftPack1Probability, giftPack2Probability}); }

void LootPanel_C::GenerateCoinsProbabilityList() {
    Build(CoinsGiftTotalProbability, {coinType0Probability, coinType1Probability, coinType2Probability, coinType3Probability});
}

void LootPanel_C::GenerateGemsProbabilityList() {
    Build(GemsGiftProbabilityList, {gemsType0Probability, gemsType1Probability, gemsType2Probability, gemsType3Probability});
}

void LootPanel_C::GenerateCarsProbabilityList() {
    Build(CarsGiftsProbabilityList, {carsType0Probability, carsType1Probability, carsType2Probability, carsType3Probability});
}

// Draws twice, first the kind of gift and then its size from that kind's list. Nothing is paid
// here; the result waits in the fields for ShowResult.
void LootPanel_C::GenerateRandomNumber() {
    giftType = Draw(giftPacks);
    const std::vector<int32_t>& list = giftType == 0   ? CoinsGiftTotalProbability
                                       : giftType == 1 ? GemsGiftProbabilityList
                                                       : CarsGiftsProbabilityList;
    giftIndex = Draw(list);
    engine::Log::Info("Generated Random NUmber is Main Number - " + std::to_string(giftType) +
                      " GiftIndex : " + std::to_string(giftIndex));
}

void LootPanel_C::ClaimGift() {
    // One box per waiting time, and one opening at a time.
    if (opening_ || SecondsUntilReady() > 0) return;
    opening_ = true;
    // Worked out as doubles and kept in 64 bits: 3600 seconds are 36,000,000,000 ticks, too many
    // for 32 bits.
    const int64_t waitTicks = static_cast<int64_t>(static_cast<double>(waitingSeconds) *
                                                   static_cast<double>(LocalClock::kTicksPerSecond));
    // Stored before the draw, so the next wait runs from the claim and not from the end of the
    // opening.
    engine::Preferences::Shared().SetString(kReadyTimeKey,
                                            std::to_string(SaturatingAdd(LocalClock::NowTicks(), waitTicks)));
    SetActive(topPanel, false);
    GenerateRandomNumber();
    if (anim) anim->SetTrigger(triggerlootOpenAnim);
    Invoke(kOnShakeAnimationComplete, kShakeSeconds);
}

void LootPanel_C::OnShakeAnimationComplete() {
    HideLootBoxClosedUI(true);
    // The particle objects are switched on before Play because ClosePanel switches them off.
    SetActive(glowParticles, true);
    SetActive(sparkleParticles, true);
    Play(glowParticles);
    Play(sparkleParticles);
    Invoke(kShowResult, kOpenSeconds);
}

void LootPanel_C::ShowResult() {
    // From here on Update counts down again.
    opening_ = false;
    SetActive(claimButton, false);
    SetActive(timerButton, true);
    // The two lines above take it that a wait is running; this call sets the buttons by the stored
    // time, which may already be reached after a very short wait.
    ShowClaimOrTimer();
    // This call also pays the reward, so it must run just once for each claim.
    UpdateUIBasedOnReward();
    SetActive(resultGlowParticle, true);
    SetActive(resultPanel, true);
    Play(resultGlowParticle);
}

// The reward follows the money held: with 101 coins, indexes 0 to 3 give 50, 101, 202 and 303, and
// a player with no coins gets 0. The double and triple amounts stop at the 64-bit limit instead of
// overflowing.
int64_t LootPanel_C::CoinAmount(int32_t index, int64_t money) {
    switch (index) {
        case 0:
            // Half the money, through a single-precision float (the largest amounts lose their
            // lowest digits).
            return static_cast<int64_t>(static_cast<float>(money / 2));
        case 1: return money;
        case 2: return SaturatingMul<int64_t>(money, 2);
        case 3: return SaturatingMul<int64_t>(money, 3);
        default: return 0;
    }
}

void LootPanel_C::UpdateUIBasedOnReward() {
    if (giftType == 0) {
        if (giftIndex < 0 || giftIndex > 3) return;
        if (giftImage) giftImage->SetSprite(coinsGiftImage);
        // Worked out once, before AddCoins changes the money, so the text names the amount that
        // was paid.
        const int64_t amount = CoinAmount(giftIndex, DataManager::playerData.money);
        ResourcePanel_C::AddCoins(amount);
        if (resultText) resultText->SetText("You Recieved " + ResourcePanel_C::IntParseToString(amount) + " Coins.");
    } else if (giftType == 1) {
        if (giftIndex < 0 || giftIndex > 3) return;
        if (giftImage && gemsGiftPack) giftImage->SetSprite(gemsGiftPack);
        const int64_t amount = kGemAmounts[giftIndex];
        ResourcePanel_C::AddGems(amount);
        if (resultText) resultText->SetText("You Recieved " + std::to_string(amount) + " Gems.");
    } else {
        if (giftIndex < 0 || giftIndex > 3) return;
        if (giftImage && carsGiftImage) giftImage->SetSprite(carsGiftImage);
        // Indexes 0 to 3 mean 1 to 4 cars. GenerateGifts places what it can now, and the rest wait
        // for a merge.
        const int32_t cars = giftIndex + 1;
        if (SlotManager::instance) {
            SlotManager::instance->SetGiftSreward(true, cars);
            SlotManager::instance->GenerateGifts();
        }
        if (resultText) resultText->SetText(cars == 1 ? "You Recieved Free Car." : "You Recieved Free Cars.");
    }
}

void LootPanel_C::ClosePanel() {
    if (lootView) lootView->Hide();
    SetActive(glowParticles, false);
    SetActive(sparkleParticles, false);
    SetActive(resultGlowParticle, true);
    Stop(glowParticles);
    Stop(sparkleParticles);
    Play(resultGlowParticle);
    // Puts the closed box back, ready for the next claim.
    HideLootBoxClosedUI(false);
    SetActive(resultPanel, false);
}

void LootPanel_C::ResetLootBox() {
    SetActive(lootBoxClosedImageObject, true);
    SetActive(lootBoxOpenImageObject, false);
}

// True shows the open box and false the closed one; the two pictures are always switched together.
void LootPanel_C::HideLootBoxClosedUI(bool status) {
    SetActive(lootBoxClosedImageObject, !status);
    SetActive(lootBoxOpenImageObject, status);
}
