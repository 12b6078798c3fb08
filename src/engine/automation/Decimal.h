#pragma once
// Numbers as a person types them on a command line or in a script: plain decimal digits with an
// optional fraction and exponent ("2", "0.25", ".5", "1e-3"). No sign, no spaces, no hexadecimal,
// no "inf" or "nan": anything else is refused rather than half read.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// A finite, non-negative number; nullopt for anything that is not plain decimal or that a double
// cannot hold (too large, or so small it would round to zero).
std::optional<double> ParseDecimal(std::string_view text);
// Digits only, at most INT64_MAX.
std::optional<int64_t> ParseWholeNumber(std::string_view text);

}  // namespace engine
