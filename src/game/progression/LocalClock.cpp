/*
 * Turns the system time into local ticks and checks tick counts read back from text.
 */
#include "game/progression/LocalClock.h"

#include <charconv>
#include <chrono>
#include <ctime>

namespace {
// Ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
}  // namespace

int64_t LocalClock::NowTicks() {
    if (fixed_) return *fixed_;
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    const int64_t utcTicks =
        duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100 + kUnixEpochTicks;
    // The zone's offset is in seconds: one hour east of UTC is 3600, which adds 36,000,000,000
    // ticks.
    return utcTicks + static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

std::optional<int64_t> LocalClock::ParseTicks(std::string_view text) {
    int64_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // The empty test must come first, since *first needs a character to read.
    if (first == last || *first == '+') return std::nullopt;
    const auto [end, ec] = std::from_chars(first, last, value);
    // The whole text has to be used up, so "12x" is refused although it starts with a number.
    if (ec != std::errc{} || end != last) return std::nullopt;
    if (value < 0 || value > kMaxTicks) return std::nullopt;
    return value;
}
