#pragma once
// A headless model of the garage economy, played by an attentive player: it opens every gift,
// merges every pair it can (the best pair first), buys the offered car whenever it can pay and a
// slot is free, closes popups, and scraps its weakest car only when the board is full without a
// pair. No adverts (so no double cash and no video gifts) and no races.
//
// The model follows the garage's rules (cash ticks of 1.5 s per car with the excess dropped, the
// merge's half-second second phase, unlocks before experience, level rewards paid when the level
// popup opens, the popup order, the offer and price rules of the shop) but keeps only the numbers:
// no scene, no save. Time is whole milliseconds and advances from event to event, so an hour of
// play costs a few thousand events. The same options and seed give the same run.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "content/garage/CarCatalogueData.h"
#include "tools/economy/EconomyRules.h"
#include "engine/platform/Random.h"

namespace tools {

class EconomyModel {
public:
    // How long the player takes for each kind of action, in milliseconds.
    struct Pace {
        int64_t buyMs = 700;          // one press of the generate button
        int64_t mergeMs = 1300;       // one drag of a car onto its twin
        int64_t openGiftMs = 700;     // a tap on a gift box
        int64_t closePopupMs = 2500;  // reading and closing a popup
        int64_t scrapMs = 1500;       // a drag to the recycle bin
        int64_t reactMs = 250;        // noticing that the money now suffices
    };
    // The garage's rewards that need no advert: the wheel's free first spin, the daily wheel's free
    // turn and the loot box (one per waiting time). Off by default.
    struct Rewards {
        bool wheelFreeSpin = false;
        bool dailyWheel = false;
        int64_t lootBoxWaitMs = 0;  // 0: no loot boxes
    };
    struct Options {
        uint64_t seed = 1;
        Pace pace{};
        Rewards rewards{};
        // While the player only waits for coins the board cannot change, so whole rounds of cash
        // ticks are added at once. Off: every tick on its own (the same result, slower).
        bool skipIdleTicks = true;
    };
    struct Counters {
        int64_t purchases = 0;
        int64_t merges = 0;
        int64_t scrapped = 0;
        int64_t giftsOpened = 0;
        int64_t levelPopups = 0;
        int64_t coinsEarned = 0;   // from cash ticks
        int64_t coinsRewarded = 0; // from level rewards
        int64_t coinsSpent = 0;
        int64_t moneyWaitMs = 0;   // time spent with a free slot, waiting to afford the offer
        // Level-ups whose popup never opened: the level-popup flag was cleared by a later
        // experience gain while the car-unlocked popup was still open.
        int64_t levelRewardsMissed = 0;
        // What the rewards paid.
        int64_t wheelSpins = 0;
        int64_t dailyTurns = 0;
        int64_t lootBoxes = 0;
        int64_t rewardCoins = 0;
        int64_t rewardGems = 0;
        int64_t rewardCars = 0;
        int64_t lootCoins = 0;
    };
    // What would have overflowed without saturation, and when it first did (-1: never).
    struct Overflow {
        bool money = false;
        bool price = false;
        bool wheelCash = false;
        bool gems = false;
        int64_t firstAtMs = -1;
        bool Any() const { return money || price || wheelCash || gems; }
        std::string Describe() const;
    };

    static constexpr int64_t kNever = INT64_MAX;

    EconomyModel();
    explicit EconomyModel(Options options);
    // With another car table (tests, retuning); it must have one entry per model.
    EconomyModel(Options options, std::span<const content::CarCatalogueData::Entry> cars);

    // Plays on until the clock reads `timeMs` (never goes back).
    void RunUntil(int64_t timeMs);
    void RunFor(int64_t durationMs) { RunUntil(nowMs_ + durationMs); }

    // Gifts from a source outside the garage (wheel, loot box): waiting gifts, placed now and after
    // later merges as slots free up. The player opens them.
    void GiveGifts(int32_t count);

    int64_t NowMs() const { return nowMs_; }
    // When the model was first reached, or -1.
    int64_t ModelReachedMs(int32_t model) const;
    // When the stored level was reached, or -1 (stored level 0 at the start).
    int64_t LevelReachedMs(int32_t storedLevel) const;

    int32_t UnlockedModel() const { return unlocked_; }
    int32_t StoredLevel() const { return level_; }
    int64_t Money() const { return money_; }
    int64_t Gems() const { return gems_; }
    int64_t SpinWheelCash() const { return spinWheelCash_; }
    int32_t OwnedSlots() const { return ownedSlots_; }
    int64_t CarPrice(int32_t model) const { return carPrice_.at(static_cast<size_t>(model)); }
    int32_t OfferedModel() const { return offer_; }
    // Model in each owned slot, -1 when empty.
    std::vector<int32_t> Board() const;
    const Counters& counters() const { return counters_; }
    const Overflow& overflow() const { return overflow_; }

private:
    struct Slot {
        int32_t model = -1;
        bool gift = false;      // a closed gift box: earns nothing, cannot be dragged
        bool merging = false;   // hidden token waiting for the merge's second phase
        int64_t nextTickMs = kNever;
        int64_t mergeDoneMs = kNever;
    };
    enum class Popup { None, CarUnlocked, Level };

    int64_t NextEventMs() const;
    void SkipIdleTicks(int64_t untilMs);
    void CashTicks();
    void MergeSecondPhases();
    void PlayerStep();
    bool PlayerActs();
    void WakePlayer();

    void Place(int32_t slot, int32_t model, bool gift);
    void Empty(int32_t slot);
    int32_t EmptySlot() const;
    void Buy(int32_t slot);
    void StartMerge(int32_t source, int32_t target);
    void FinishMerge(int32_t slot);
    void AddXp(int64_t xp);
    void ShowLevelPopup();
    void ClosePopup();
    void ChooseOffer();
    void GenerateGifts();

    void Add(int64_t& value, int64_t amount, bool Overflow::*field);
    // The next moment a reward is ready for the player (kNever: none).
    int64_t RewardReadyMs() const;
    // Takes a ready reward; false when none is ready. Sets the player's busy time.
    bool TakeReward();
    void PayCoins(int64_t amount, bool fromLoot);
    void PayGems(int64_t amount);
    void PayCars(int32_t count);

    std::vector<content::CarCatalogueData::Entry> cars_;
    Options options_;
    engine::Random random_;
    int64_t nowMs_ = 0;

    int64_t money_ = 0;
    int64_t gems_ = 0;
    int64_t spinWheelCash_ = 0;
    int32_t unlocked_ = 0;
    int32_t level_ = 0;
    int64_t xp_ = 0;
    int32_t ownedSlots_ = GarageRules::kStartSlots;
    std::array<Slot, GarageRules::kBoardSlots> slots_{};
    std::vector<int64_t> carPrice_;
    int32_t offer_ = 0;

    // Popups: the open ones, the level popup flag, and a level popup due after the car popup.
    bool carPopupOpen_ = false;     // canShowCarUnlockedPopup
    bool levelPopupOpen_ = false;
    bool levelPopupDue_ = false;    // canShowXpLevelPopup
    int64_t levelPopupAtMs_ = kNever;

    // Waiting gifts.
    bool giftAvailable_ = false;
    int32_t giftsWaiting_ = 0;

    // The player: next decision time, or kNever while waiting; while waiting for money, the sum.
    int64_t playerAtMs_ = 0;
    int64_t waitForMoney_ = kNever;
    int64_t waitSinceMs_ = 0;
    bool closingPopup_ = false;  // the current action closes a popup when it ends

    std::vector<int64_t> modelReachedMs_;
    std::vector<int64_t> levelReachedMs_;
    // Rewards.
    bool wheelSpun_ = false;
    int gemsHoldBack_ = 0;  // the wheel's 100-gems counter
    int64_t dailyReadyMs_ = 0;
    int64_t lootReadyMs_ = 0;
    Counters counters_{};
    Overflow overflow_{};
};

}  // namespace tools
