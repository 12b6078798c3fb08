/*
 * Runs the economy model from command-line flags and writes a Markdown report of its progress. The
 * flags become model options, and several models then play with the same seed and pace: the main
 * one with rewards, one without them, and one for each of a few loot box waits. The main model is
 * run on to the longer time only at the end, because the tables and targets read its state at the
 * shorter one. The exit code is 0 when the targets are met and the checked runs stay within range,
 * 1 when not, and 2 for bad arguments.
 */
#include "tools/economy/EconomySimTool.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <vector>

#include "content/garage/CarCatalogueData.h"
#include "content/garage/areas/LootArea.h"
#include "engine/FloatChars.h"
#include "game/state/MoneyText.h"
#include "tools/economy/EconomyModel.h"
#include "tools/economy/EconomyRules.h"

namespace tools {

using content::CarCatalogueData;

namespace {

// The defaults quoted here are plain text, so a changed default in Flags has to be changed here
// too. Help prints this to the normal output, a bad argument prints it to the error output.
constexpr const char* kUsage =
    "usage: economy-sim [--hours H] [--seed N] [--long-hours H] [--pace F] [--loot-wait-minutes M]\n"
    "  --hours H       hours of play to simulate and print (default 3)\n"
    "  --seed N        seed of the random offers (default 1)\n"
    "  --long-hours H  length of the second, overflow-only run (default 1000; 0 skips it)\n"
    "  --pace F        the player's action times multiplied by F (default 1; 2 = twice as slow)\n"
    "  --loot-wait-minutes M  minutes between two loot boxes (default: the game's; 0: no loot boxes)\n";

struct Flags {
    double hours = 3;
    uint64_t seed = 1;
    double longHours = 1000;
    double pace = 1;
    // Dividing by 60.0 rather than 60 keeps part minutes, whatever the type of the constant: 90
    // seconds would give 1.5.
    double lootWaitMinutes = content::garage_areas::kLootBoxWaitingSeconds / 60.0;
};

// The whole text has to be a number: with "3h" parsing stops before the end and the result is
// false. Infinities and NaN are refused as well, so the range checks in ParseFlags see only finite
// values.
bool ParseNumber(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = engine::FromChars(text.data(), end, value);
    return ec == std::errc{} && ptr == end && std::isfinite(value);
}

// False means either help or a mistake, and the caller tells them apart by whether `error` is
// empty. Arguments are read from left to right, so the first problem is the one reported, and a
// flag given twice keeps its last value.
bool ParseFlags(std::span<const std::string> args, Flags& flags, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--help" || name == "-h") {
            error.clear();
            return false;
        }
        // Checked before the name is looked at, so an unknown flag in last place is also reported
        // as needing a value.
        if (i + 1 >= args.size()) {
            error = name + " needs a value";
            return false;
        }
        // Takes the next argument whatever it looks like: "--hours --seed" reads "--seed" as the
        // hours and ends in a bad-value error.
        const std::string& text = args[++i];
        double value = 0;
        const bool isNumber = ParseNumber(text, value);
        // Hours are capped so the clock in milliseconds stays far from overflowing.
        if (name == "--hours" && isNumber && value > 0 && value <= 1e6) {
            flags.hours = value;
        } else if (name == "--long-hours" && isNumber && value >= 0 && value <= 1e6) {
            flags.longHours = value;
        } else if (name == "--pace" && isNumber && value > 0 && value <= 1000) {
            flags.pace = value;
        } else if (name == "--loot-wait-minutes" && isNumber && value >= 0 && value <= 1e6) {
            flags.lootWaitMinutes = value;
        } else if (name == "--seed") {
            // Parsed as an integer, not through `value`, because a double cannot hold every 64-bit
            // seed above 2^53 exactly. A sign, a fraction or trailing text is refused.
            uint64_t seed = 0;
            const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (ec != std::errc{} || ptr != text.data() + text.size()) {
                error = "bad value for --seed: " + text;
                return false;
            }
            flags.seed = seed;
        } else if (name == "--hours" || name == "--long-hours" || name == "--pace" || name == "--loot-wait-minutes") {
            // Reached by a known flag whose text is no number or lies outside its range. A new
            // numeric flag must be listed here too, or its bad values would be reported as an
            // unknown flag.
            error = "bad value for " + name + ": " + text;
            return false;
        } else {
            error = "unknown flag " + name;
            return false;
        }
    }
    return true;
}

// Rounds to the nearest millisecond: 0.5 hours is 1,800,000. The largest accepted value, 1e6
// hours, gives 3.6e12, far below the 64-bit limit.
int64_t HoursToMs(double hours) { return static_cast<int64_t>(std::llround(hours * 3600.0 * 1000.0)); }

// The garage's rewards that need no advert, the loot box every `lootWaitMinutes` (0: none).
EconomyModel::Rewards RewardsOn(double lootWaitMinutes) {
    EconomyModel::Rewards r;
    r.wheelFreeSpin = true;
    r.dailyWheel = true;
    r.lootBoxWaitMs = static_cast<int64_t>(std::llround(lootWaitMinutes * 60.0 * 1000.0));
    return r;
}

// With `rewards` false the options keep their defaults, which have all rewards off, while seed and
// pace stay the same. That makes two runs comparable.
EconomyModel::Options ModelOptions(const Flags& flags, bool rewards = true) {
    EconomyModel::Options options;
    options.seed = flags.seed;
    if (rewards) options.rewards = RewardsOn(flags.lootWaitMinutes);
    EconomyModel::Pace& p = options.pace;
    // Scales the fields in place through pointers, so a new time in Pace is scaled only once it is
    // added to this list. At pace 1.5 a purchase goes from 700 to 1050 ms and a reaction from 250
    // to 375 ms.
    for (int64_t* ms : {&p.buyMs, &p.mergeMs, &p.openGiftMs, &p.closePopupMs, &p.scrapMs, &p.reactMs})
        *ms = static_cast<int64_t>(std::llround(static_cast<double>(*ms) * flags.pace));
    return options;
}

// Rounded to a whole percent, so 1 of 3 is "33%". A zero `whole` gives "0%" instead of a division
// by zero, as when nothing was earned.
std::string Percent(int64_t part, int64_t whole) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0);
    return text;
}

// One design target: met when reached at all and no later than `withinMs`.
bool Target(std::ostream& out, const char* what, int64_t reachedMs, int64_t withinMs) {
    // The model reports -1 for something never reached, which would pass the upper limit alone,
    // hence the first test. Arriving exactly at the limit still counts as met.
    const bool met = reachedMs >= 0 && reachedMs <= withinMs;
    out << "- " << what << ": " << (reachedMs >= 0 ? EconomySimTool::FormatTime(reachedMs) : std::string("not reached"))
        << " (target " << EconomySimTool::FormatTime(withinMs) << ") " << (met ? "met" : "MISSED") << "\n";
    return met;
}

std::string Minutes(double minutes) {
    char text[32];
    // Only whole hours are shown as hours: 120 becomes "2 h", while 90 stays "90 min" and 0.5
    // stays "0.5 min".
    if (minutes >= 60 && std::fmod(minutes, 60.0) == 0)
        std::snprintf(text, sizeof text, "%.0f h", minutes / 60);
    else
        std::snprintf(text, sizeof text, "%g min", minutes);
    return text;
}

std::string ReachedText(int64_t ms) { return ms >= 0 ? EconomySimTool::FormatTime(ms) : std::string("not reached"); }

}  // namespace

// Drops part seconds rather than rounding, and shows negative times as zero, so callers must test
// for -1 themselves. Hours appear from 3600 s on: 59,999 ms is "00:59" and 3,725,000 ms is
// "1:02:05".
std::string EconomySimTool::FormatTime(int64_t ms) {
    const int64_t s = std::max<int64_t>(ms, 0) / 1000;
    char text[32];
    if (s < 3600)
        std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(s / 60), static_cast<long long>(s % 60));
    else
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                      static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
    return text;
}

int EconomySimTool::Run(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    Flags flags;
    std::string error;
    if (!ParseFlags(args, flags, error)) {
        if (error.empty()) {
            out << kUsage;
            return 0;
        }
        err << "economy-sim: " << error << "\n" << kUsage;
        return 2;
    }

    const int64_t runMs = HoursToMs(flags.hours);
    EconomyModel model(ModelOptions(flags));
    model.RunUntil(runMs);
    const auto cars = CarCatalogueData::Entries();
    const auto rewards = EconomyRules::LevelRewards();

    out << "Attentive player, seed " << flags.seed << ", " << FormatTime(runMs)
        << " of play from the first launch; no adverts, no races; the wheel's free spin, the daily wheel's free turn"
        << " and a loot box every " << Minutes(flags.lootWaitMinutes) << ".\n\n";
    out << "| Model | Name | First reached | Coins per tick | Starting price |\n";
    out << "|---:|---|---:|---:|---:|\n";
    for (int32_t k = 0; k < GarageRules::kCarModelCount; ++k) {
        const int64_t at = model.ModelReachedMs(k);
        // The table ends at the first model without a time; later models are not looked at.
        if (at < 0) break;
        const auto& car = cars[static_cast<size_t>(k)];
        out << "| " << k << " | " << car.carName << " | " << FormatTime(at) << " | " << MoneyText::Format(car.carCashreward)
            << " | " << MoneyText::Format(car.carPrice) << " |\n";
    }
    out << "\n| Level | Reached | Reward coins | Gems | Slots |\n";
    out << "|---:|---:|---:|---:|---:|\n";
    for (int32_t level = 0; level <= GarageRules::kMaxStoredLevel; ++level) {
        const int64_t at = model.LevelReachedMs(level);
        if (at < 0) break;
        const auto& row = rewards[static_cast<size_t>(level)];
        // Stored levels count from 0 but are printed from 1. The first row is the starting state,
        // so it shows the starting slots and leaves the reward columns blank.
        if (level == 0)
            out << "| 1 | " << FormatTime(at) << " | | | " << GarageRules::kStartSlots << " |\n";
        else
            out << "| " << level + 1 << " | " << FormatTime(at) << " | " << MoneyText::Format(row.coinsReward) << " | "
                << row.gemsReward << " | " << row.slotReward << " |\n";
    }

    const auto& c = model.counters();
    out << "\nAfter " << FormatTime(runMs) << ": best model " << model.UnlockedModel() << " ("
        << cars[static_cast<size_t>(model.UnlockedModel())].carName << "), level " << model.StoredLevel() + 1 << "; "
        << c.purchases << " cars bought, " << c.merges << " merges, " << c.scrapped << " scrapped; coins earned "
        << MoneyText::Format(c.coinsEarned) << ", from levels " << MoneyText::Format(c.coinsRewarded) << ", spent "
        << MoneyText::Format(c.coinsSpent) << "; waiting for coins " << Percent(c.moneyWaitMs, runMs)
        << " of the time.\n";
    if (c.levelRewardsMissed > 0)
        out << "Level rewards lost to the popup order: " << c.levelRewardsMissed << "\n";

    // The percentage sets loot coins against the income from cash ticks, which does not contain
    // them, so it can pass 100: 300 loot coins beside 200 earned print as "150%".
    out << "\nWhat the rewards added: " << c.wheelSpins << " wheel spin, " << c.dailyTurns << " daily turn, "
        << c.lootBoxes << " loot boxes; " << MoneyText::Format(c.rewardCoins) << " coins ("
        << MoneyText::Format(c.lootCoins) << " from loot boxes, " << Percent(c.lootCoins, c.coinsEarned)
        << " of the garage's own income), " << c.rewardGems << " gems, " << c.rewardCars << " gift cars.\n";
    {
        // A fresh model with the same seed, pace and length, differing only in its rewards, so the
        // gap between the two results comes from them.
        EconomyModel plain(ModelOptions(flags, false));
        plain.RunUntil(runMs);
        out << "Without them: model 10 at " << ReachedText(plain.ModelReachedMs(10)) << " (with them "
            << ReachedText(model.ModelReachedMs(10)) << "), best model " << plain.UnlockedModel() << ", level "
            << plain.StoredLevel() + 1 << ", coins earned " << MoneyText::Format(plain.counters().coinsEarned) << ".\n";
    }
    out << "\nLoot box waiting time (the rest as above):\n\n";
    out << "| Wait | Boxes | Loot coins | Share of the garage's income | Model 10 |\n";
    out << "|---:|---:|---:|---:|---:|\n";
    for (double minutes : {15.0, 30.0, 60.0, 120.0, 240.0}) {
        // Works on a copy so that the wait given by the user still holds for the later runs. The
        // wheel rewards stay on in each row; only the loot box wait differs.
        Flags f = flags;
        f.lootWaitMinutes = minutes;
        EconomyModel m(ModelOptions(f));
        m.RunUntil(runMs);
        const auto& mc = m.counters();
        out << "| " << Minutes(minutes) << " | " << mc.lootBoxes << " | " << MoneyText::Format(mc.lootCoins) << " | "
            << Percent(mc.lootCoins, mc.coinsEarned) << " | " << ReachedText(m.ModelReachedMs(10)) << " |\n";
    }

    out << "\nTargets:\n";
    bool ok = Target(out, "first level-up", model.LevelReachedMs(1), kFirstLevelUpWithinMs);
    // Target stands to the left of && because it also prints its line. With `ok` first, one missed
    // target would short-circuit the next call and its line would vanish from the report.
    ok = Target(out, "model 5", model.ModelReachedMs(5), kModel5WithinMs) && ok;
    ok = Target(out, "model 10", model.ModelReachedMs(10), kModel10WithinMs) && ok;

    out << "\nOverflow (prices, money, gems, wheel pot; all saturate):\n";
    // Prints one run's overflow line and, through the captured `ok`, turns any overflow into exit
    // code 1.
    const auto overflow = [&out, &ok](const EconomyModel& m, int64_t ms) {
        const auto& o = m.overflow();
        out << "- in " << FormatTime(ms) << ": ";
        if (o.Any()) {
            out << o.Describe() << " would have overflowed, first at " << FormatTime(o.firstAtMs);
            ok = false;
        } else {
            out << "none";
        }
        out << " (best model " << m.UnlockedModel() << ", level " << m.StoredLevel() + 1 << ")\n";
    };
    overflow(model, runMs);
    const int64_t longMs = HoursToMs(flags.longHours);
    // Skipped unless it is longer than the first run, since a model's clock never goes back. With
    // the default 3 hours, a --long-hours of 2 adds nothing.
    if (longMs > runMs) {
        // The long run checks the garage's own rules. The rewards' payouts grow with the wheel pot
        // and the balance, so with them the limits come sooner: reported, and they saturate.
        EconomyModel plain(ModelOptions(flags, false));
        plain.RunUntil(longMs);
        overflow(plain, longMs);
        // Continues the main model from where it stood instead of starting again. Anything that
        // describes the shorter run must therefore be printed before this call.
        model.RunUntil(longMs);
        const auto& o = model.overflow();
        // Written out here instead of through the lambda so that `ok` stays untouched: an overflow
        // first met in this stretch is reported without changing the exit code.
        out << "- with the rewards, in " << FormatTime(longMs) << ": "
            << (o.Any() ? o.Describe() + " reach the 64-bit limit, first at " + FormatTime(o.firstAtMs) +
                              ", and saturate there"
                        : std::string("none"))
            << " (best model " << model.UnlockedModel() << ", level " << model.StoredLevel() + 1 << ")\n";
    }
    return ok ? 0 : 1;
}

}  // namespace tools
