#include "game/state/MoneyText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

TEST(MoneyText, ShortFormsOfAmounts) {
    struct Case {
        int64_t value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {-1, "-1"},
        {-5000, "-5000"},
        {-1234567890123, "-1234567890123"},
        {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
        {1000, "1k"},
        {1050, "1k"},
        {1500, "1.5k"},
        {1999, "1.9k"},
        {12345, "12.3k"},
        {999999, "999.9k"},
        {1000000, "1M"},
        {1234567, "1.23M"},
        {16777217, "16.77M"},
        {99999999, "100M"},    // the single-precision conversion carries over
        {999999999, "1000M"},
        {1000000000, "1B"},
        {1234567890, "1.23B"},
        {999999999999, "1000B"},
        {1000000000000, "1Q"},
        {1234567890123, "1.234Q"},
        {1000000000000000, "1000Q"},
        {std::numeric_limits<int64_t>::max(), "9223372Q"},
        // Cut digits beyond the 7th are rounded by the number format: 12345.677734375 shows 7 digits.
        {12345678000000000, "12345.68Q"},
        // 1234568.5 exactly: half rounds away from zero.
        {1234568448000000000, "1234569Q"},
    };
    for (const Case& c : cases) EXPECT_EQ(MoneyText::Format(c.value), c.text) << c.value;
}

TEST(MoneyText, GeneralNumberFormatOfFloats) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "0"},
        {1.5f, "1.5"},
        {-2.5f, "-2.5"},
        {0.1f, "0.1"},              // exact value 0.100000001490116...
        {16.77f, "16.77"},
        {16777.217f, "16777.22"},   // 8 digits would be needed to read back; at most 7 are shown
        {1234567.5f, "1234568"},
        {0.01f, "0.01"},            // exact value 0.00999999977...: rounding adds a leading digit
        {9999999.0f, "9999999"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},        // exponent form from 10^-5 down
        {1e7f, "1E+07"},
        {123456789.0f, "1.234568E+08"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const Case& c : cases) EXPECT_EQ(MoneyText::FormatGeneral(c.value), c.text) << c.value;
}

}  // namespace
