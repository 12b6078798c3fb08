/*
 * Converts numbers to and from text with the C library's strto* and snprintf, reporting through
 * the result types of <charconv>. Parsing measures the number with MatchNumber, copies just that
 * much into a terminated buffer and lets strtof or strtod read it. Writing tries growing digit
 * counts until the text reads back as the same value, then PutShortest lays the digits out plain
 * or with an exponent. The library conversions run under a CLocale guard, and finished text leaves
 * through Put, which checks the room.
 */
#include "engine/FloatChars.h"

#include <locale.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

namespace engine {

namespace {

// The C library's conversions run in the "C" locale for this thread while one of these lives, so
// the decimal point is '.' even when something set another locale.
class CLocale {
public:
    CLocale() {
        // Made once, at first use, and never freed, since all threads share it. When newlocale
        // fails it is null, and the guard then changes nothing.
        static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
        if (c) previous_ = uselocale(c);
    }
    ~CLocale() {
        if (previous_) uselocale(previous_);
    }
    CLocale(const CLocale&) = delete;
    CLocale& operator=(const CLocale&) = delete;

private:
    locale_t previous_ = static_cast<locale_t>(nullptr);
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// word must be lowercase letters: or-ing 0x20 lowers a letter of the input, so 'I' (0x49) becomes
// 'i' (0x69). Input that ends before word does is no match.
bool StartsWithNoCase(const char* p, const char* last, const char* word) {
    for (; *word; ++p, ++word) {
        if (p == last || (*p | 0x20) != *word) return false;
    }
    return true;
}

// Length of the longest prefix in the general format, 0 when there is none.
size_t MatchNumber(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    // The longer word goes first; otherwise "infinity" would match as "inf" and leave "inity"
    // behind.
    if (StartsWithNoCase(p, last, "infinity")) return static_cast<size_t>(p + 8 - first);
    if (StartsWithNoCase(p, last, "inf")) return static_cast<size_t>(p + 3 - first);
    if (StartsWithNoCase(p, last, "nan")) {
        p += 3;
        // nan(chars): letters, digits and '_' between the parentheses.
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last && (IsDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_')) ++q;
            if (q != last && *q == ')') p = q + 1;
        }
        return static_cast<size_t>(p - first);
    }
    const char* digitsStart = p;
    while (p != last && IsDigit(*p)) ++p;
    bool anyDigit = p != digitsStart;
    if (p != last && *p == '.') {
        const char* fraction = ++p;
        while (p != last && IsDigit(*p)) ++p;
        anyDigit = anyDigit || p != fraction;
    }
    // A digit on either side of the point is enough: "5." and ".5" match, "." and "-" do not.
    if (!anyDigit) return 0;
    if (p != last && (*p == 'e' || *p == 'E')) {
        // q looks ahead, and p follows only once a digit is found, so a dangling exponent stays
        // out: "1.5e+" matches 3 characters, "1.5e+3" matches 6.
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && IsDigit(*q)) {
            while (q != last && IsDigit(*q)) ++q;
            p = q;
        }
    }
    return static_cast<size_t>(p - first);
}

template <class T>
T ParseTerminated(const char* text, char** end) {
    if constexpr (std::is_same_v<T, float>) {
        // Floats are read directly, because narrowing strtod's result would round twice and could
        // land on the neighbouring float.
        return std::strtof(text, end);
    } else {
        return std::strtod(text, end);
    }
}

template <class T>
std::from_chars_result FromCharsImpl(const char* first, const char* last, T& value) {
    // strto* alone accepts more than this format, such as leading whitespace, a '+' and
    // hexadecimal. Cutting the text to the matched prefix keeps those out: "0x10" is read as "0".
    const size_t length = MatchNumber(first, last);
    if (length == 0) return {first, std::errc::invalid_argument};
    // strto* wants a terminated string; the input is a view.
    char small[64];
    std::string large;
    char* text = small;
    if (length < sizeof small) {
        std::memcpy(small, first, length);
        small[length] = '\0';
    } else {
        large.assign(first, length);
        text = large.data();
    }
    CLocale locale;
    // strto* sets errno on a range error but does not clear it on success, so an old ERANGE would
    // be taken for this number's.
    errno = 0;
    char* end = nullptr;
    const T parsed = ParseTerminated<T>(text, &end);
    // end points into the copy; its offset carries over to the caller's text.
    const char* ptr = first + (end - text);
    // ERANGE: an overflow to infinity or an underflow to zero is out of range; a subnormal result
    // is a value.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {ptr, std::errc::result_out_of_range};
    value = parsed;
    return {ptr, std::errc()};
}

std::to_chars_result Put(char* first, char* last, const char* text, size_t length) {
    // Nothing is written when the text does not fit, and no terminator is added when it does.
    if (static_cast<size_t>(last - first) < length) return {last, std::errc::value_too_large};
    std::memcpy(first, text, length);
    return {first + length, std::errc()};
}

// Shortest form from the significant digits and the decimal exponent of the first one. A whole
// number written plain shows all its digits, exactly (123456792, not 123456790).
std::to_chars_result PutShortest(char* first, char* last, double value, const std::string& digits, int exponent) {
    const bool negative = std::signbit(value);
    const int count = static_cast<int>(digits.size());
    std::string scientific = negative ? "-" : "";
    scientific += digits[0];
    if (count > 1) {
        scientific += '.';
        scientific.append(digits, 1, std::string::npos);
    }
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    scientific += exp;

    std::string plain = negative ? "-" : "";
    if (exponent < 0) {
        plain += "0.";
        // For digits "15" and exponent -4 this adds three zeros: 0.00015. That is 7 characters, as
        // is 1.5e-04, and the tie goes to plain.
        plain.append(static_cast<size_t>(-exponent - 1), '0');
        plain += digits;
    } else if (exponent + 1 > count) {
        // The digits run out before the units place, so printf supplies the rest. The largest
        // double takes 309 digits and a sign, which fits.
        char whole[400];
        const int length = std::snprintf(whole, sizeof whole, "%.0f", value);
        plain.assign(whole, static_cast<size_t>(length > 0 ? length : 0));
    } else if (exponent + 1 == count) {
        plain += digits;
    } else {
        const size_t wholeDigits = static_cast<size_t>(exponent) + 1;
        // Digits "125" with exponent 1 split after two: 12.5.
        plain.append(digits, 0, wholeDigits);
        plain += '.';
        plain.append(digits, wholeDigits, std::string::npos);
    }
    // 100000 becomes 1e+05, 5 characters against 6, while 10000 stays plain, 5 against 5.
    const std::string& best = plain.size() <= scientific.size() ? plain : scientific;
    return Put(first, last, best.data(), best.size());
}

template <class T>
std::to_chars_result ToCharsImpl(char* first, char* last, T value) {
    if (std::isnan(value)) return std::signbit(value) ? Put(first, last, "-nan", 4) : Put(first, last, "nan", 3);
    if (std::isinf(value)) return value < 0 ? Put(first, last, "-inf", 4) : Put(first, last, "inf", 3);
    if (value == 0) return std::signbit(value) ? Put(first, last, "-0", 2) : Put(first, last, "0", 1);
    CLocale locale;
    // The fewest significant digits that read back to the same value; printf rounds to nearest.
    char buffer[48];
    constexpr int kMaxDigits = std::numeric_limits<T>::max_digits10;
    for (int digits = 1; digits <= kMaxDigits; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
        // The last round skips the read-back, since max_digits10 digits identify the value. 0.1f
        // already stops at one digit, "1e-01".
        if (digits < kMaxDigits && ParseTerminated<T>(buffer, nullptr) != value) continue;
        // buffer: [-]d[.ddd]e(+|-)xx
        const char* p = buffer;
        if (*p == '-') ++p;
        std::string mantissa;
        for (; *p != 'e'; ++p)
            if (*p != '.') mantissa += *p;
        const int exponent = std::atoi(p + 1);
        while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
        return PutShortest(first, last, static_cast<double>(value), mantissa, exponent);
    }
    return {last, std::errc::value_too_large};  // not reached: max_digits10 always reads back
}

}  // namespace

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return FromCharsImpl(first, last, value);
}

std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return FromCharsImpl(first, last, value);
}

std::to_chars_result ToChars(char* first, char* last, double value) { return ToCharsImpl(first, last, value); }

std::to_chars_result ToChars(char* first, char* last, float value) { return ToCharsImpl(first, last, value); }

std::to_chars_result ToCharsFixed(char* first, char* last, double value, int precision) {
    if (precision < 0) precision = 0;
    // Bounds the length: sign, 309 digits, point and 17 decimals make 328 characters, within the
    // buffer below.
    if (precision > 17) precision = 17;
    if (std::isnan(value)) return std::signbit(value) ? Put(first, last, "-nan", 4) : Put(first, last, "nan", 3);
    if (std::isinf(value)) return value < 0 ? Put(first, last, "-inf", 4) : Put(first, last, "inf", 3);
    CLocale locale;
    // The largest double has 309 digits before the point.
    char buffer[400];
    const int length = std::snprintf(buffer, sizeof buffer, "%.*f", precision, value);
    if (length < 0) return {last, std::errc::value_too_large};
    return Put(first, last, buffer, static_cast<size_t>(length));
}

}  // namespace engine
