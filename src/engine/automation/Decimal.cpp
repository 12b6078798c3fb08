/*
 * Reads numbers strictly from text: the characters are checked first, then the converter must use
 * the whole text, and a failure at either step gives nullopt.
 */
#include "engine/automation/Decimal.h"

#include <charconv>
#include <cmath>

#include "engine/FloatChars.h"

namespace engine {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// digits [. digits] [e [+-] digits], with at least one digit before the exponent.
bool IsPlainDecimal(std::string_view s) {
    size_t i = 0, mantissa = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++mantissa;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++mantissa;
    }
    // Digits on either side of the point will do, so "5." and ".5" pass while "." and "e3" don't.
    if (mantissa == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t exponent = 0;
        while (i < s.size() && IsDigit(s[i])) ++i, ++exponent;
        if (exponent == 0) return false;
    }
    return i == s.size();
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view text) {
    if (!IsPlainDecimal(text)) return std::nullopt;
    double v = 0;
    const auto [end, ec] = FromChars(text.data(), text.data() + text.size(), v);
    // The right shape doesn't settle the size: "1e999" passes the check above but doesn't fit a
    // double.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int64_t> ParseWholeNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // std::from_chars would accept a leading minus, so the digits are checked first. They can
    // still overflow: 9223372036854775808 is refused below.
    for (char c : text)
        if (!IsDigit(c)) return std::nullopt;
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace engine
