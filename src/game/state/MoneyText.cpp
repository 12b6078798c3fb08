#include "game/state/MoneyText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string MoneyText::Format(int64_t value) {
    if (value < 1000) return std::to_string(value);

    // Single precision throughout, as the game has always shown it: the conversion of the amount
    // may carry it over a power of ten (99999999 shows as 100M).
    const auto amount = static_cast<float>(value);
    float shown = 0.0f;
    const char* suffix = "";
    if (value < 1000000) {
        shown = std::floor(amount / 100.0f) / 10.0f;
        suffix = "k";
    } else if (value < 1000000000) {
        shown = std::floor(amount / 10000.0f) / 100.0f;
        suffix = "M";
    } else if (value < 1000000000000) {
        shown = std::floor(amount / 10000000.0f) / 100.0f;
        suffix = "B";
    } else {
        shown = std::floor(amount / 1000000000.0f) / 1000.0f;
        suffix = "Q";
    }
    std::string text = FormatGeneral(shown);
    text.append(suffix);
    return text;
}

std::string MoneyText::FormatGeneral(float value) {
    constexpr int kDigits = 7;
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0.0f) return "0";

    // Every float has an exact decimal expansion of well under 120 significant digits, so this
    // prints it exactly; the rounding to 7 digits is done below on those digits.
    char buffer[192];
    std::snprintf(buffer, sizeof buffer, "%.120e", static_cast<double>(value));
    const bool negative = buffer[0] == '-';
    std::string digits;
    const char* p = buffer + (negative ? 1 : 0);
    for (; *p != '\0' && *p != 'e' && *p != 'E'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    int exponent = (*p != '\0') ? std::atoi(p + 1) : 0;

    std::string kept = digits.substr(0, kDigits);
    if (digits.size() > kDigits && digits[kDigits] >= '5') {
        int i = kDigits - 1;
        for (; i >= 0 && kept[static_cast<size_t>(i)] == '9'; --i) kept[static_cast<size_t>(i)] = '0';
        if (i >= 0) {
            ++kept[static_cast<size_t>(i)];
        } else {
            kept.insert(kept.begin(), '1');
            kept.pop_back();
            ++exponent;
        }
    }
    while (kept.size() > 1 && kept.back() == '0') kept.pop_back();

    // Built with append only: GCC 12 warns falsely (-Wrestrict) on chained string '+' at -O3.
    std::string out;
    if (negative) out.push_back('-');
    if (exponent < -4 || exponent >= kDigits) {
        out.push_back(kept[0]);
        if (kept.size() > 1) out.append(1, '.').append(kept, 1, std::string::npos);
        const int magnitude = std::abs(exponent);
        out.append(exponent < 0 ? "E-" : "E+");
        if (magnitude < 10) out.push_back('0');
        out.append(std::to_string(magnitude));
    } else if (exponent >= 0) {
        const auto integerDigits = static_cast<size_t>(exponent) + 1;
        if (kept.size() <= integerDigits) {
            out.append(kept).append(integerDigits - kept.size(), '0');
        } else {
            out.append(kept, 0, integerDigits).append(1, '.').append(kept, integerDigits, std::string::npos);
        }
    } else {
        out.append("0.").append(static_cast<size_t>(-exponent - 1), '0').append(kept);
    }
    return out;
}
