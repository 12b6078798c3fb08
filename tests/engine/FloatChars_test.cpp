/*
 * Checks the engine's own number conversions against std::to_chars and std::from_chars, which
 * serve as the reference. Ours and Standard turn one value into text by the two routes, and the
 * tests compare the results for chosen edge cases and for random bit patterns. Fixed precision and
 * parsing are compared in the same way, including error codes and the position where parsing
 * stops. The last test switches the process to a locale with a decimal comma and must put the old
 * one back.
 */
#include "engine/FloatChars.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

// The game's own conversions must give exactly what the standard library gives where it has them.
template <class T>
std::string Ours(T value) {
    // 64 characters are ample for the shortest form: a double needs at most 24, as in
    // -2.2250738585072014e-308.
    char buffer[64];
    const auto r = ToChars(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buffer, r.ptr);
}

template <class T>
std::string Standard(T value) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

TEST(FloatChars, ShortestTextMatchesTheStandardLibrary) {
    const std::vector<float> floats = {0.5f,
                                       100.0f,
                                       1e20f,
                                       1.5e-7f,
                                       0.1f,
                                       1.0f / 3,
                                       123456792.0f,
                                       1e-4f,
                                       1e-5f,
                                       65536.0f,
                                       -2.25f,
                                       0.0f,
                                       -0.0f,
                                       16777216.0f,
                                       3e38f,
                                       1e-45f,
                                       1.17549435e-38f,
                                       1e7f,
                                       12345.678f};
    for (float f : floats) EXPECT_EQ(Ours(f), Standard(f)) << Standard(f);
    const std::vector<double> doubles = {0.1, 1e300, 5e-324, 123456789012345678.0, 1e16, 1e15, 0.3, -1.0 / 7};
    for (double d : doubles) EXPECT_EQ(Ours(d), Standard(d)) << Standard(d);

    // Random bit patterns cover every exponent, including subnormals.
    std::mt19937_64 random(7);
    // The fixed seed makes a failure repeat on the next run.
    for (int i = 0; i < 20000; ++i) {
        const auto bits32 = static_cast<uint32_t>(random());
        float f;
        std::memcpy(&f, &bits32, sizeof f);
        // Bit patterns for infinity and NaN are left out; only finite values are compared.
        if (std::isfinite(f)) {
            // ASSERT ends the test at the first mismatch instead of reporting up to thousands of
            // them.
            ASSERT_EQ(Ours(f), Standard(f)) << Standard(f);
        }
        const uint64_t bits64 = random();
        double d;
        std::memcpy(&d, &bits64, sizeof d);
        if (std::isfinite(d)) {
            ASSERT_EQ(Ours(d), Standard(d)) << Standard(d);
        }
    }
}

TEST(FloatChars, FixedTextMatchesTheStandardLibrary) {
    const std::vector<double> values = {
        0.0, 0.5, 2.5, 0.125, 1.005, -3.14159, 1e20, 123.456, 1e-9, 1.7976931348623157e308};
    for (double v : values) {
        // Precision 0 makes 0.5 and 2.5 exact ties, as precision 2 does for 0.125, so the rounding
        // rule is compared too.
        for (int precision : {0, 1, 2, 3, 6, 17}) {
            // The largest double has 309 digits before the point; with the point and 17 decimals
            // that is 327 characters, which fits in 400.
            char ours[400];
            char standard[400];
            const auto a = ToCharsFixed(ours, ours + sizeof ours, v, precision);
            const auto b = std::to_chars(standard, standard + sizeof standard, v, std::chars_format::fixed, precision);
            EXPECT_EQ(std::string(ours, a.ptr), std::string(standard, b.ptr)) << v << " " << precision;
        }
    }
}

TEST(FloatChars, TooSmallBufferIsReported) {
    // Both texts need five characters, 0.125 and 12.50, so three are too few.
    char buffer[3];
    EXPECT_EQ(ToChars(buffer, buffer + sizeof buffer, 0.125f).ec, std::errc::value_too_large);
    EXPECT_EQ(ToCharsFixed(buffer, buffer + sizeof buffer, 12.5, 2).ec, std::errc::value_too_large);
}

TEST(FloatChars, ParsingMatchesTheStandardLibrary) {
    // Each text is parsed as a view: the character after it must not be read.
    const std::vector<std::string> texts = {
        "0.5",
        "100",
        "-2.25",
        "1e20",
        "1.5e-07",
        ".5",
        "5.",
        "-.5e1",
        "1e",
        "1e+",
        "1e-x",
        "0x10",
        "+1",
        " 1",
        "",
        "-",
        ".",
        "e5",
        "inf",
        "-INF",
        "Infinity",
        "nan",
        "nan(x1_)",
        "nan(",
        "1e400",
        "-1e400",
        "1e-400",
        "1e-310",
        "12abc",
        "3.4028236e38",
        "0.1f",
        "00012.50",
        "123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890"};
    for (const std::string& text : texts) {
        // For example, 1e stops after the 1, but reading on into the guard would give 1e9.
        const std::string guarded = text + "9";  // a digit after the view would change the result
        const char* first = guarded.data();
        const char* last = first + text.size();
        // Takes its argument by value, so both parsers start from the same number. No text in the
        // list parses to 42, so a result that one parser leaves alone on failure and the other
        // overwrites shows up as a difference.
        auto compare = [&](auto ours) {
            auto standard = ours;
            const auto a = FromChars(first, last, ours);
            const auto b = std::from_chars(first, last, standard);
            EXPECT_EQ(a.ec, b.ec) << text;
            EXPECT_EQ(a.ptr - first, b.ptr - first) << text;
            // NaN is unequal even to itself, so for it only the error code and the end position
            // are compared.
            if (!std::isnan(standard)) {
                EXPECT_EQ(ours, standard) << text;
            }
        };
        // Both types are needed because their ranges differ: 1e-310 and 3.4028236e38 fit a double
        // but not a float.
        compare(42.0);
        compare(42.0f);
    }
}

// A locale with a decimal comma changes neither direction.
TEST(FloatChars, IgnoresTheLocale) {
    // Passing nullptr only asks for the current locale. The name is copied because a later
    // setlocale call may overwrite the returned text.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    // These checks are EXPECT and not ASSERT, so a failure still reaches the line that restores
    // the locale for later tests.
    EXPECT_EQ(Ours(2.5f), "2.5");
    char buffer[32];
    const auto r = ToCharsFixed(buffer, buffer + sizeof buffer, 2.5, 2);
    EXPECT_EQ(std::string(buffer, r.ptr), "2.50");
    double v = 0;
    const std::string text = "2.5";
    const auto p = FromChars(text.data(), text.data() + text.size(), v);
    EXPECT_EQ(p.ptr, text.data() + text.size());
    EXPECT_EQ(v, 2.5);
    std::setlocale(LC_NUMERIC, before.c_str());
}

}  // namespace
}  // namespace engine
