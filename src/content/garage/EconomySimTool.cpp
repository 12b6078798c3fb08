/*
 * Runs the economy model from command-line flags and prints a report in Markdown tables, followed
 * by design targets and an overflow check. Run parses the flags, advances one EconomyModel to the
 * end of the first run and prints everything read from it. It then advances the same model further
 * for the long run, of which only the overflow line is printed. The exit code sums it up: 0 when
 * all is well or help was asked for, 1 for a missed target or an overflow, 2 for bad arguments.
 */
#include "content/garage/EconomySimTool.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <vector>

#include "content/garage/CarCatalogueData.h"
#include "content/garage/EconomyModel.h"
#include "content/garage/EconomyRules.h"
#include "game/state/MoneyText.h"

namespace content {

namespace {

// The defaults named here repeat those in Flags; change both together.
constexpr const char* kUsage =
    "usage: economy-sim [--hours H] [--seed N] [--long-hours H] [--pace F]\n"
    "  --hours H       hours of play to simulate and print (default 3)\n"
    "  --seed N        seed of the random offers (default 1)\n"
    "  --long-hours H  length of the second, overflow-only run (default 1000; 0 skips it)\n"
    "  --pace F        the player's action times multiplied by F (default 1; 2 = twice as slow)\n";

struct Flags {
    double hours = 3;
    uint64_t seed = 1;
    double longHours = 1000;
    double pace = 1;
};

// Accepts the text only as a whole, so "3h" fails because parsing stops at the h. The finite check
// is needed because from_chars also reads "inf" and "nan".
bool ParseNumber(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc{} && ptr == end && std::isfinite(value);
}

// Returns false both for help and for a mistake; the caller tells them apart by whether error is
// empty. Help is recognised only where a flag name is expected, so in "--hours --help" it is taken
// as a bad value.
bool ParseFlags(std::span<const std::string> args, Flags& flags, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--help" || name == "-h") {
            error.clear();
            return false;
        }
        if (i + 1 >= args.size()) {
            error = name + " needs a value";
            return false;
        }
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
        } else if (name == "--seed") {
            uint64_t seed = 0;
            // The seed is parsed as an integer because a double cannot hold every 64-bit value.
            // "-1", "1.5" and numbers too large for 64 bits are refused.
            const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (ec != std::errc{} || ptr != text.data() + text.size()) {
                error = "bad value for --seed: " + text;
                return false;
            }
            flags.seed = seed;
        } else if (name == "--hours" || name == "--long-hours" || name == "--pace") {
            error = "bad value for " + name + ": " + text;
            return false;
        } else {
            error = "unknown flag " + name;
            return false;
        }
    }
    return true;
}

// Rounds to the nearest millisecond, so 0.5 hours is 1800000. The largest accepted value, 1e6
// hours, gives 3.6e12.
int64_t HoursToMs(double hours) { return static_cast<int64_t>(std::llround(hours * 3600.0 * 1000.0)); }

EconomyModel::Options ModelOptions(const Flags& flags) {
    EconomyModel::Options options;
    options.seed = flags.seed;
    EconomyModel::Pace& p = options.pace;
    // Scales the listed times in place through pointers: 700 ms at pace 1.5 becomes 1050. A very
    // small factor can round a time to 0.
    for (int64_t* ms : {&p.buyMs, &p.mergeMs, &p.openGiftMs, &p.closePopupMs, &p.scrapMs, &p.reactMs})
        *ms = static_cast<int64_t>(std::llround(static_cast<double>(*ms) * flags.pace));
    return options;
}

std::string Percent(int64_t part, int64_t whole) {
    char text[16];
    // The whole can be 0, since a tiny --hours such as 1e-9 is accepted and rounds to 0 ms; that
    // prints 0% instead of dividing by zero.
    std::snprintf(text, sizeof text, "%.0f%%", whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0);
    return text;
}

// One design target: met when reached at all and no later than `withinMs`.
bool Target(std::ostream& out, const char* what, int64_t reachedMs, int64_t withinMs) {
    // A negative time means not reached, while 0 counts as reached at once.
    const bool met = reachedMs >= 0 && reachedMs <= withinMs;
    out << "- " << what << ": " << (reachedMs >= 0 ? EconomySimTool::FormatTime(reachedMs) : std::string("not reached"))
        << " (target " << EconomySimTool::FormatTime(withinMs) << ") " << (met ? "met" : "MISSED") << "\n";
    return met;
}

}  // namespace

// Cuts off part seconds and shows a negative time as 00:00. The hours appear from 3600 seconds on
// and do not wrap: 3599999 ms is 59:59, 3600000 ms is 1:00:00, and 1000 hours is 1000:00:00.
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
        // An empty error means help, which goes to the normal output and counts as success.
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
        << " of play from the first launch; no adverts, no races.\n\n";
    out << "| Model | Name | First reached | Coins per tick | Starting price |\n";
    out << "|---:|---|---:|---:|---:|\n";
    for (int32_t k = 0; k < EconomyRules::kCarModelCount; ++k) {
        const int64_t at = model.ModelReachedMs(k);
        // The first model not reached ends the table, so a later one would not be listed even if
        // it had a time.
        if (at < 0) break;
        const auto& car = cars[static_cast<size_t>(k)];
        out << "| " << k << " | " << car.carName << " | " << FormatTime(at) << " | " << MoneyText::Format(car.carCashreward)
            << " | " << MoneyText::Format(car.carPrice) << " |\n";
    }
    out << "\n| Level | Reached | Reward coins | Gems | Slots |\n";
    out << "|---:|---:|---:|---:|---:|\n";
    // Stops at the last level of the requirement table, which also keeps the index inside the
    // longer reward table.
    for (int32_t level = 0; level <= EconomyRules::kMaxStoredLevel; ++level) {
        const int64_t at = model.LevelReachedMs(level);
        if (at < 0) break;
        const auto& row = rewards[static_cast<size_t>(level)];
        // Stored levels count from 0 and printed ones from 1. The first row is the start of the
        // game, so it shows the starting slots and no reward.
        if (level == 0)
            out << "| 1 | " << FormatTime(at) << " | | | " << EconomyRules::kStartSlots << " |\n";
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

    out << "\nTargets:\n";
    // The targets are judged on the first run only, so a short --hours can miss them simply by
    // ending too early.
    bool ok = Target(out, "first level-up", model.LevelReachedMs(1), kFirstLevelUpWithinMs);
    // Target stands before && so that its line is printed even when an earlier target was missed.
    ok = Target(out, "model 5", model.ModelReachedMs(5), kModel5WithinMs) && ok;
    ok = Target(out, "model 10", model.ModelReachedMs(10), kModel10WithinMs) && ok;

    out << "\nOverflow (prices, money, gems, wheel pot; all saturate):\n";
    // Captures ok by reference, so an overflow in either run makes the exit code 1.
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
    // The long run continues from where the first one stopped, so it adds nothing when it is not
    // longer: --long-hours 2 after 3 hours is skipped, as is 0.
    if (longMs > runMs) {
        model.RunUntil(longMs);
        overflow(model, longMs);
    }
    return ok ? 0 : 1;
}

}  // namespace content
