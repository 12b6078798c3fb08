/*
 * Simulates the garage economy by jumping the clock from event to event: cash ticks, finished
 * merges, delayed level popups and the player's next action. RunUntil() finds the earliest event
 * and handles all that is due at that time in a fixed order, ending with PlayerStep(), where the
 * simulated player picks one action and is busy until `playerAtMs_`. An idle player has kNever
 * there and acts again only after WakePlayer(), so code that gives the player something new to do
 * has to call it. All random draws come from one seeded generator, so their order is part of the
 * result.
 */
#include "tools/economy/EconomyModel.h"

#include <algorithm>
#include <stdexcept>

#include "game/progression/LootPanel_C.h"
#include "game/state/Saturating.h"

namespace tools {

using content::CarCatalogueData;

// Joins the names of the set flags in a fixed order, so money and gems together give "money,
// gems".
std::string EconomyModel::Overflow::Describe() const {
    std::string s;
    const auto add = [&s](bool on, const char* what) {
        if (!on) return;
        if (!s.empty()) s += ", ";
        s += what;
    };
    add(money, "money");
    add(price, "car price");
    add(wheelCash, "wheel pot");
    add(gems, "gems");
    return s.empty() ? "none" : s;
}

EconomyModel::EconomyModel() : EconomyModel(Options{}) {}
EconomyModel::EconomyModel(Options options) : EconomyModel(options, CarCatalogueData::Entries()) {}

EconomyModel::EconomyModel(Options options, std::span<const CarCatalogueData::Entry> cars)
    : cars_(cars.begin(), cars.end()), options_(options), random_(options.seed) {
    // Models index this table and the per-model arrays directly, so its size has to match the
    // model count.
    if (cars_.size() != static_cast<size_t>(GarageRules::kCarModelCount))
        throw std::invalid_argument("EconomyModel needs one car entry per model");
    // Every action takes some time, so the clock always moves on.
    Pace& p = options_.pace;
    for (int64_t* ms : {&p.buyMs, &p.mergeMs, &p.openGiftMs, &p.closePopupMs, &p.scrapMs}) *ms = std::max<int64_t>(*ms, 1);
    // Unlike the actions above, a reaction may take no time at all: it only delays the wake-up.
    p.reactMs = std::max<int64_t>(p.reactMs, 0);

    for (const auto& car : cars_) carPrice_.push_back(car.carPrice);
    // -1 stands for "not reached yet"; model 0 and level 0 count as reached at time 0.
    modelReachedMs_.assign(cars_.size(), -1);
    modelReachedMs_[0] = 0;
    levelReachedMs_.assign(GarageRules::kMaxStoredLevel + 1, -1);
    levelReachedMs_[0] = 0;

    // The garage's first start: choose the offer, then the tutorial's free model-0 car.
    ChooseOffer();
    Place(0, 0, false);
    playerAtMs_ = 0;
}

// Gives -1 for a model not reached yet. An index outside the table, negative ones included, throws
// std::out_of_range; the level version below does the same.
int64_t EconomyModel::ModelReachedMs(int32_t model) const { return modelReachedMs_.at(static_cast<size_t>(model)); }
int64_t EconomyModel::LevelReachedMs(int32_t storedLevel) const {
    return levelReachedMs_.at(static_cast<size_t>(storedLevel));
}

// Lists owned slots only. A closed gift shows the model inside it, and a merging slot still shows
// its old model.
std::vector<int32_t> EconomyModel::Board() const {
    std::vector<int32_t> board;
    for (int32_t i = 0; i < ownedSlots_; ++i) board.push_back(slots_[static_cast<size_t>(i)].model);
    return board;
}

// Events at exactly `timeMs` still happen. At equal times ticks come before merges, so a car
// finishing its merge is first paid as the old model, and the player moves last, seeing the result
// of everything else. A time already passed changes nothing.
void EconomyModel::RunUntil(int64_t timeMs) {
    while (true) {
        if (options_.skipIdleTicks) SkipIdleTicks(timeMs);
        const int64_t next = NextEventMs();
        if (next > timeMs) break;
        nowMs_ = next;
        CashTicks();
        // A reward that becomes ready while the player only waits for coins gets taken.
        if (playerAtMs_ == kNever && waitForMoney_ != kNever && RewardReadyMs() <= nowMs_) WakePlayer();
        MergeSecondPhases();
        if (levelPopupAtMs_ <= nowMs_) {
            levelPopupAtMs_ = kNever;
            ShowLevelPopup();
        }
        PlayerStep();
    }
    nowMs_ = std::max(nowMs_, timeMs);
}

int64_t EconomyModel::NextEventMs() const {
    // kNever lies beyond any real time, so idle entries drop out of the minimum.
    int64_t next = std::min(playerAtMs_, levelPopupAtMs_);
    // Rewards count only while the player waits for coins. A free spin is always ready "now", so
    // counting it while the player is busy would keep returning the current time and the clock
    // would stand still.
    if (playerAtMs_ == kNever && waitForMoney_ != kNever) next = std::min(next, RewardReadyMs());
    for (const Slot& s : slots_) next = std::min({next, s.nextTickMs, s.mergeDoneMs});
    return next;
}

// Adds up many cash ticks in one go while the player does nothing but wait for coins. With a merge
// running, a popup pending or the player busy it leaves the work to the normal loop, because those
// events could change the income or end the wait.
void EconomyModel::SkipIdleTicks(int64_t untilMs) {
    untilMs = std::min(untilMs, RewardReadyMs());
    if (playerAtMs_ != kNever || waitForMoney_ == kNever || levelPopupAtMs_ != kNever) return;
    int64_t round = 0, lastTick = 0;
    for (const Slot& s : slots_) {
        if (s.mergeDoneMs != kNever) return;
        if (s.nextTickMs == kNever) continue;
        // `round` is what all earning cars bring in one interval, and `lastTick` is when the first
        // such round is complete.
        round += cars_[static_cast<size_t>(s.model)].carCashreward;
        lastTick = std::max(lastTick, s.nextTickMs);
    }
    if (round <= 0 || lastTick > untilMs) return;
    // Whole rounds that leave the money short of the wait, so the player still wakes on a tick.
    const int64_t missing = waitForMoney_ - money_;
    // Say 50 coins are awaited, none are held, and one car earns 5 every 1500 ms, next at 1500,
    // with `untilMs` at 15000. Money allows (50 - 1) / 5 = 9 rounds and time allows 13500 / 1500 +
    // 1 = 10, so 9 are skipped. That leaves 45 coins at 13500, and the normal tick at 15000
    // reaches 50 and wakes the player.
    const int64_t rounds = std::min((missing - 1) / round, (untilMs - lastTick) / GarageRules::kCashTickMs + 1);
    if (rounds <= 0) return;
    // The skipped sum stays below the missing amount, so money ends under the awaited price and
    // needs no overflow check.
    money_ += rounds * round;
    counters_.coinsEarned = SaturatingAdd(counters_.coinsEarned, rounds * round);
    for (Slot& s : slots_)
        if (s.nextTickMs != kNever) s.nextTickMs += rounds * GarageRules::kCashTickMs;
    nowMs_ = std::max(nowMs_, lastTick + (rounds - 1) * GarageRules::kCashTickMs);
}

// Adds with a cap: on overflow the value stays at the limit and the flag chosen by `field` is set.
// `firstAtMs` is shared by all flags and keeps the time of the first overflow only.
void EconomyModel::Add(int64_t& value, int64_t amount, bool Overflow::*field) {
    int64_t sum;
    if (__builtin_add_overflow(value, amount, &sum)) {
        sum = SaturatingAdd(value, amount);
        overflow_.*field = true;
        if (overflow_.firstAtMs < 0) overflow_.firstAtMs = nowMs_;
    }
    value = sum;
}

void EconomyModel::CashTicks() {
    for (Slot& s : slots_) {
        if (s.nextTickMs > nowMs_) continue;
        const int64_t amount = cars_[static_cast<size_t>(s.model)].carCashreward;
        Add(money_, amount, &Overflow::money);
        counters_.coinsEarned = SaturatingAdd(counters_.coinsEarned, amount);
        // Counted from the tick that was due, not from the current time, so each car keeps its own
        // rhythm.
        s.nextTickMs += GarageRules::kCashTickMs;
    }
    // `waitForMoney_` is a price only while the player waits for coins.
    if (playerAtMs_ == kNever && money_ >= waitForMoney_) WakePlayer();
}

void EconomyModel::MergeSecondPhases() {
    for (int32_t i = 0; i < GarageRules::kBoardSlots; ++i)
        if (slots_[static_cast<size_t>(i)].mergeDoneMs <= nowMs_) FinishMerge(i);
}

// Does nothing when an action is already scheduled, so news never cuts short what the player is
// doing. The time spent waiting for coins is booked here, without the reaction time, and the wait
// is cleared because the next decision sets a new one.
void EconomyModel::WakePlayer() {
    if (playerAtMs_ != kNever) return;
    playerAtMs_ = nowMs_ + options_.pace.reactMs;
    if (waitForMoney_ != kNever) counters_.moneyWaitMs += nowMs_ - waitSinceMs_;
    waitForMoney_ = kNever;
}

// Closing a popup takes two steps: PlayerActs() marks it and spends the time, and this closes it
// once the time is over. The player then chooses the next action in the same step.
void EconomyModel::PlayerStep() {
    if (playerAtMs_ > nowMs_) return;
    if (closingPopup_) {
        closingPopup_ = false;
        ClosePopup();
    }
    if (!PlayerActs()) playerAtMs_ = kNever;
}

// Tries the actions in order of priority: popup, gift, merge, purchase, reward, scrapping. True
// means one was started and `playerAtMs_` is set; false leaves the player idle until woken.
bool EconomyModel::PlayerActs() {
    const Pace& pace = options_.pace;
    const auto busy = [this](int64_t ms) {
        playerAtMs_ = nowMs_ + ms;
        return true;
    };
    if (carPopupOpen_ || levelPopupOpen_) {
        closingPopup_ = true;
        return busy(pace.closePopupMs);
    }
    for (int32_t i = 0; i < ownedSlots_; ++i) {
        Slot& s = slots_[static_cast<size_t>(i)];
        if (s.model >= 0 && s.gift) {
            s.gift = false;
            s.nextTickMs = nowMs_ + GarageRules::kCashTickMs;  // earns from the next full interval
            ++counters_.giftsOpened;
            return busy(pace.openGiftMs);
        }
    }

    // The best pair on the board; the last model has nothing to merge into.
    std::array<int32_t, GarageRules::kCarModelCount> firstSlot;
    // Holds the first slot seen for each model, so one pass finds the highest pair. On a board of
    // 1, 0, 1, 0 the third slot completes a pair of model 1 with slot 0 as the target; the later
    // pair of zeros is lower and is passed over.
    firstSlot.fill(-1);
    int32_t pairModel = -1, source = -1, target = -1, lowest = -1;
    bool merging = false;
    for (int32_t i = 0; i < ownedSlots_; ++i) {
        const Slot& s = slots_[static_cast<size_t>(i)];
        merging = merging || s.merging;
        // A car in the middle of a merge can be neither a partner nor the one to scrap.
        if (s.model < 0 || s.merging) continue;
        if (lowest < 0 || s.model < slots_[static_cast<size_t>(lowest)].model) lowest = i;
        int32_t& first = firstSlot[static_cast<size_t>(s.model)];
        if (first < 0) {
            first = i;
        } else if (s.model > pairModel && s.model + 1 < GarageRules::kCarModelCount) {
            pairModel = s.model;
            target = first;
            source = i;
        }
    }
    if (pairModel >= 0) {
        StartMerge(source, target);
        return busy(pace.mergeMs);
    }

    const int32_t empty = EmptySlot();
    if (empty >= 0) {
        const int64_t price = carPrice_[static_cast<size_t>(offer_)];
        if (money_ >= price) {
            Buy(empty);
            return busy(pace.buyMs);
        }
        // Waiting for coins: a ready reward first.
        if (TakeReward()) return true;
        // With the price noted here, CashTicks() wakes the player as soon as the money covers it.
        waitForMoney_ = price;
        waitSinceMs_ = nowMs_;
        return false;
    }
    // Full board, no pair: nothing changes by waiting, so the weakest car goes to the bin.
    if (!merging && lowest >= 0) {
        Empty(lowest);
        ++counters_.scrapped;
        return busy(pace.scrapMs);
    }
    // Reached with a full board while a merge is still running. No price is noted, so
    // FinishMerge() is what wakes the player, not the coins.
    return false;
}

// Gives the earliest time at which an enabled reward can be taken, the current time for an unused
// free spin, and kNever if there is none.
int64_t EconomyModel::RewardReadyMs() const {
    const Rewards& r = options_.rewards;
    int64_t next = kNever;
    if (r.wheelFreeSpin && !wheelSpun_) next = std::min(next, nowMs_);
    if (r.dailyWheel) next = std::min(next, dailyReadyMs_);
    if (r.lootBoxWaitMs > 0) next = std::min(next, lootReadyMs_);
    return next;
}

// Loot coins are counted twice on purpose of separate totals: within all reward coins and again on
// their own. Neither goes into `coinsEarned`, which holds the cars' income.
void EconomyModel::PayCoins(int64_t amount, bool fromLoot) {
    Add(money_, amount, &Overflow::money);
    counters_.rewardCoins = SaturatingAdd(counters_.rewardCoins, amount);
    if (fromLoot) counters_.lootCoins = SaturatingAdd(counters_.lootCoins, amount);
}

void EconomyModel::PayGems(int64_t amount) {
    Add(gems_, amount, &Overflow::gems);
    counters_.rewardGems = SaturatingAdd(counters_.rewardGems, amount);
}

void EconomyModel::PayCars(int32_t count) {
    counters_.rewardCars += count;
    GiveGifts(count);
}

// Takes at most one reward, the first that is ready, and sets `playerAtMs_` itself. Called only
// when a slot is free but the coins do not reach the price.
bool EconomyModel::TakeReward() {
    const Rewards& r = options_.rewards;
    const Pace& pace = options_.pace;
    // Reads the pot without emptying it: with 25 in it, the three coin prizes pay 25, 50 or 75.
    const auto pot = [this](int64_t factor) { return SaturatingMul(spinWheelCash_, factor); };
    if (r.wheelFreeSpin && !wheelSpun_) {
        // The wheel of fortune: six prizes, the 100 gems held back six times, 4 to 12 s of turning.
        wheelSpun_ = true;
        ++counters_.wheelSpins;
        // The upper end of Range() is left out, so the factor is 1, 2 or 3.
        const int64_t turnMs = 4000 * random_.Range(1, 4);
        int prize = random_.Range(0, 6);
        // Starting from 0, six draws of prize 2 raise the counter to 30 and are each drawn again;
        // only a seventh pays out and resets it.
        while (prize == 2 && gemsHoldBack_ < 30) {
            gemsHoldBack_ += 5;
            prize = random_.Range(0, 6);
        }
        if (prize == 2) gemsHoldBack_ = 0;
        switch (prize) {
            case 0: PayGems(20); break;
            case 1: PayCoins(pot(1), false); break;
            case 2: PayGems(100); break;
            case 3: PayCoins(pot(2), false); break;
            case 4: PayCars(4); break;
            default: PayCoins(pot(3), false); break;
        }
        playerAtMs_ = nowMs_ + turnMs + pace.closePopupMs;
        return true;
    }
    if (r.dailyWheel && dailyReadyMs_ <= nowMs_) {
        // The daily wheel: six sectors with equal chance, 4 s, one free turn a day.
        dailyReadyMs_ = nowMs_ + 24LL * 60 * 60 * 1000;
        ++counters_.dailyTurns;
        // The sectors are ordered differently from the wheel above, with gems and cars swapped,
        // and nothing is held back.
        switch (random_.Range(0, 6)) {
            case 0: PayGems(20); break;
            case 1: PayCoins(pot(1), false); break;
            case 2: PayCars(1); break;
            case 3: PayCoins(pot(2), false); break;
            case 4: PayGems(100); break;
            default: PayCoins(pot(3), false); break;
        }
        playerAtMs_ = nowMs_ + 4000 + pace.closePopupMs;
        return true;
    }
    if (r.lootBoxWaitMs > 0 && lootReadyMs_ <= nowMs_) {
        // The loot box: one gift by the box's weights, 1.5 s to open.
        lootReadyMs_ = nowMs_ + r.lootBoxWaitMs;
        ++counters_.lootBoxes;
        using L = LootPanel_C;
        // Picks an index in proportion to its weight. With weights 70, 20 and 10 a draw of 85
        // passes the first, leaving 15, which is below 20, so the result is 1.
        const auto pick = [this](std::initializer_list<int32_t> weights) {
            int32_t total = 0;
            for (int32_t w : weights) total += w;
            int32_t at = random_.Range(0, total), i = 0;
            for (int32_t w : weights) {
                if (at < w) return i;
                at -= w;
                ++i;
            }
            return i - 1;
        };
        const int32_t kind = pick({L::giftPacks0Probability, L::giftPack1Probability, L::giftPack2Probability});
        if (kind == 0) {
            const int32_t i = pick({L::coinType0Probability, L::coinType1Probability, L::coinType2Probability,
                                    L::coinType3Probability});
            // The amount depends on the money held at this moment, so it must be worked out before
            // it is paid.
            PayCoins(L::CoinAmount(i, money_), true);
        } else if (kind == 1) {
            const int32_t i = pick({L::gemsType0Probability, L::gemsType1Probability, L::gemsType2Probability,
                                    L::gemsType3Probability});
            PayGems(L::kGemAmounts[i]);
        } else {
            const int32_t i = pick({L::carsType0Probability, L::carsType1Probability, L::carsType2Probability,
                                    L::carsType3Probability});
            PayCars(i + 1);
        }
        playerAtMs_ = nowMs_ + 1500 + pace.closePopupMs;
        return true;
    }
    return false;
}

int32_t EconomyModel::EmptySlot() const {
    for (int32_t i = 0; i < ownedSlots_; ++i)
        if (slots_[static_cast<size_t>(i)].model < 0) return i;
    return -1;
}

void EconomyModel::Place(int32_t slot, int32_t model, bool gift) {
    Slot& s = slots_[static_cast<size_t>(slot)];
    s.model = model;
    s.gift = gift;
    s.merging = false;
    s.mergeDoneMs = kNever;
    // The slot's timer restarted when it emptied; a closed gift's timer does not run.
    s.nextTickMs = gift ? kNever : nowMs_ + GarageRules::kCashTickMs;
}

// Resets everything in the slot, including its timers, so a removed car cannot pay or finish a
// merge.
void EconomyModel::Empty(int32_t slot) { slots_[static_cast<size_t>(slot)] = Slot{}; }

// The caller has checked that the slot is empty and the money is enough. The old price is what
// gets paid and what feeds the pot: a price of 50 adds 25 to it. Only then does the price rise, by
// the model's step plus the stored level.
void EconomyModel::Buy(int32_t slot) {
    const size_t k = static_cast<size_t>(offer_);
    const int64_t price = carPrice_[k];
    money_ -= price;
    counters_.coinsSpent = SaturatingAdd(counters_.coinsSpent, price);
    Add(spinWheelCash_, GarageRules::PurchaseWheelCash(price), &Overflow::wheelCash);
    Add(carPrice_[k], SaturatingAdd(EconomyRules::CarPriceMultiplier()[k], static_cast<int64_t>(level_)),
        &Overflow::price);
    Place(slot, offer_, false);
    ++counters_.purchases;
    // Comes after Place(), which still needs the model just bought.
    ChooseOffer();
}

// Runs at the start and after each purchase, so a newly unlocked model can affect the offer only
// from the next purchase on.
void EconomyModel::ChooseOffer() { offer_ = random_.Range(0, GarageRules::HighestCoinModel(unlocked_)); }

// The source slot is free at once and can be filled while the merge runs; the target is finished
// later by FinishMerge().
void EconomyModel::StartMerge(int32_t source, int32_t target) {
    Slot& t = slots_[static_cast<size_t>(target)];
    Empty(source);
    // The target stays full with its hidden car, still earning as the old model.
    t.merging = true;
    t.mergeDoneMs = nowMs_ + GarageRules::kMergeDelayMs;
    Add(spinWheelCash_, GarageRules::MergeWheelCash(t.model), &Overflow::wheelCash);
    ++counters_.merges;
}

void EconomyModel::FinishMerge(int32_t slot) {
    Slot& s = slots_[static_cast<size_t>(slot)];
    const int32_t k = s.model;
    s.merging = false;
    s.mergeDoneMs = kNever;
    // Unlock first, so a level-up of the same merge waits for the car-unlocked popup.
    if (k == unlocked_) {
        ++unlocked_;
        modelReachedMs_[static_cast<size_t>(unlocked_)] = nowMs_;
        carPopupOpen_ = true;
    }
    // Experience goes by the merged model, not the new one, hence the saved `k`.
    AddXp(GarageRules::MergeXp(k));
    s.model = k + 1;
    // Starting the merge freed a slot, so a gift still waiting may now fit.
    if (giftAvailable_) GenerateGifts();
    WakePlayer();
}

// With 40 required, 40 points are not enough; 50 raise the level and the remaining 10 carry over.
void EconomyModel::AddXp(int64_t xp) {
    xp_ = SaturatingAdd(xp_, xp);
    const int64_t required = EconomyRules::XpDifference()[static_cast<size_t>(level_)];
    // Strictly more than the requirement; one level per gain; the table ends at its last level.
    const bool levelUp = level_ < GarageRules::kMaxStoredLevel && xp_ - required >= 1;
    if (levelUp) {
        xp_ -= required;
        ++level_;
        levelReachedMs_[static_cast<size_t>(level_)] = nowMs_;
    }
    // A level-up held back by the car-unlocked popup is forgotten when the flag is overwritten.
    if (levelPopupDue_ && carPopupOpen_) ++counters_.levelRewardsMissed;
    levelPopupDue_ = levelUp;
    // With the car popup open, the level popup and its reward wait for ClosePopup().
    if (levelUp && !carPopupOpen_) ShowLevelPopup();
}

// Pays the reward when the popup opens, not when it closes. The player is woken because the coins
// or a new slot may allow a purchase.
void EconomyModel::ShowLevelPopup() {
    const auto& row = EconomyRules::LevelRewards()[static_cast<size_t>(level_)];
    Add(money_, row.coinsReward, &Overflow::money);
    Add(gems_, row.gemsReward, &Overflow::gems);
    counters_.coinsRewarded = SaturatingAdd(counters_.coinsRewarded, row.coinsReward);
    // The table never takes slots away; the board has no more than kBoardSlots.
    ownedSlots_ = std::clamp(row.slotReward, ownedSlots_, GarageRules::kBoardSlots);
    levelPopupOpen_ = true;
    ++counters_.levelPopups;
    WakePlayer();
}

// Closes one popup per call, the car popup first. A level-up held back behind it is then shown
// after a delay, through `levelPopupAtMs_`.
void EconomyModel::ClosePopup() {
    if (carPopupOpen_) {
        carPopupOpen_ = false;
        if (levelPopupDue_) levelPopupAtMs_ = nowMs_ + GarageRules::kLevelPopupDelayMs;
    } else if (levelPopupOpen_) {
        levelPopupOpen_ = false;
        levelPopupDue_ = false;
    }
}

void EconomyModel::GiveGifts(int32_t count) {
    giftAvailable_ = true;
    giftsWaiting_ = count;
    GenerateGifts();
}

// Fills free slots with closed gifts, a limited number per call; what does not fit waits for the
// next finished merge. The model is chosen anew on each call, so a gift that waited follows the
// unlocks made in the meantime.
void EconomyModel::GenerateGifts() {
    const int32_t model = GarageRules::GiftModel(unlocked_);
    for (int pass = 0; pass < GarageRules::kGiftPassesPerCall; ++pass) {
        const int32_t empty = EmptySlot();
        if (empty < 0 || giftsWaiting_ <= 0 || !giftAvailable_) continue;
        Place(empty, model, true);
        if (--giftsWaiting_ == 0) giftAvailable_ = false;
    }
    WakePlayer();
}

}  // namespace tools
