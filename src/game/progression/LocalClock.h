#pragma once
// The local wall clock as the platform date type counts it: 100-nanosecond ticks since
// 0001-01-01 00:00 local time. The daily wheel and the loot box keep such tick counts in the
// preferences. Tests and headless runs can set the clock.
#include <cstdint>
#include <optional>
#include <string_view>

class LocalClock {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
    // The largest tick count the date type holds (9999-12-31 23:59:59.9999999).
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

    // Now, in local time (or the set time).
    static int64_t NowTicks();
    // Sets the clock to a fixed tick count (tests); reset returns to the system clock.
    static void Set(int64_t ticks) { fixed_ = ticks; }
    static void Advance(int64_t ticks) { fixed_ = NowTicks() + ticks; }
    static void Reset() { fixed_.reset(); }

    // A stored tick count: plain decimal digits (an optional minus sign) that fit in 64 bits and
    // lie within the date type's range. Anything else is not a valid count.
    static std::optional<int64_t> ParseTicks(std::string_view text);

private:
    inline static std::optional<int64_t> fixed_;
};
