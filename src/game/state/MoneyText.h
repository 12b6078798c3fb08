#pragma once
// The short money text (999, 1.5k, 2.34M, 1.23B, 1.234Q) used by every coin counter, price tag,
// reward text and analytics parameter. ResourcePanel_C::IntParseToString forwards to it.
#include <cstdint>
#include <string>

class MoneyText {
public:
    // Below 1000 (all negative amounts too) the full decimal text; otherwise the amount cut (not
    // rounded) to a few digits in single precision, then "k", "M", "B" or "Q". The decimal
    // separator is always '.', whatever the device language.
    static std::string Format(int64_t value);

    // A float in the classic general number format: at most 7 significant digits (the exact value
    // rounded half away from zero at the 7th), no trailing zeros; exponent form ("1.5E+07") only
    // when the decimal exponent is below -4 or at least 7, which Format never produces.
    static std::string FormatGeneral(float value);
};
