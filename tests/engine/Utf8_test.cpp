/*
 * Checks decoding, repair, validation, encoding and capitalising of UTF-8 text. One table of byte
 * strings and expected code points drives the first three, so they cannot disagree on what counts
 * as broken. Encoding is checked by a round trip, and capitals against both a handwritten list and
 * the C library's case table.
 */
#include "engine/Utf8.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cwctype>
#include <string>
#include <utility>

namespace engine {
namespace {

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::u32string decoded;
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, Decodes) { EXPECT_EQ(Utf8::Decode(GetParam().bytes), GetParam().decoded) << GetParam().name; }

// Repairing (save files, typed text) replaces exactly what decoding replaces, so a text reads the
// same wherever it is read; valid text is left as it is.
TEST_P(Utf8Test, RepairsAndValidatesAsItDecodes) {
    const Utf8Case& c = GetParam();
    std::string expected;
    // The expected repair is built from the decoded code points, so the table needs no separate
    // column for it.
    for (char32_t cp : c.decoded) expected += Utf8::Encode(cp);
    EXPECT_EQ(Utf8::Repaired(c.bytes), expected) << c.name;
    // Comparing bytes, not looking for the replacement character, keeps a genuine U+FFFD in the
    // input valid: EF BF BD decodes to it and encodes back to the same three bytes.
    EXPECT_EQ(Utf8::IsValid(c.bytes), expected == c.bytes) << c.name;
    EXPECT_TRUE(Utf8::IsValid(Utf8::Repaired(c.bytes))) << c.name;
}

// A sequence that starts well but is cut short gives one replacement: E2 82 before Z is one. Bytes
// that cannot belong together give one each: ED does not allow A0 after it, so ED A0 80 gives
// three. Some literals below are split because a hex escape takes in every hex digit that follows,
// so \x80 and b must be kept apart.
constexpr char32_t R = Utf8::kReplacement;
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Test,
    ::testing::Values(Utf8Case{"ascii", "Car 7", U"Car 7"},
                      Utf8Case{"two bytes", "\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
                      Utf8Case{"three bytes", "\xE2\x82\xAC" "5", U"\u20AC5"},
                      Utf8Case{"four bytes", "\xF0\x9F\x9A\x97!", U"\U0001F697!"},
                      Utf8Case{"stray continuation", "a\x80" "b", {U'a', R, U'b'}},
                      Utf8Case{"overlong slash", "\xC0\xAF" "x", {R, R, U'x'}},
                      Utf8Case{"overlong three", "\xE0\x80\xAF", {R, R, R}},
                      Utf8Case{"surrogate", "\xED\xA0\x80z", {R, R, R, U'z'}},
                      Utf8Case{"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
                      Utf8Case{"cut at the end", "ok\xE2\x82", {U'o', U'k', R}},
                      Utf8Case{"cut before ascii", "\xE2\x82Z", {R, U'Z'}},
                      Utf8Case{"bad lead byte", "\xFF\xFEq", {R, R, U'q'}},
                      Utf8Case{"cut three between ascii", "A\xE2\x82" "B", {U'A', R, U'B'}},
                      Utf8Case{"cut four after three bytes", "\xF0\x9F\x9A" "x", {R, U'x'}},
                      Utf8Case{"cut four after two bytes", "\xF0\x9F", {R}},
                      Utf8Case{"two cut sequences in a row", "\xE2\x82\xE2\x82", {R, R}},
                      Utf8Case{"overlong four", "\xF0\x8F\xBF\xBF", {R, R, R, R}},
                      Utf8Case{"overlong two of nul", "\xC1\x80", {R, R}},
                      Utf8Case{"last surrogate", "\xED\xBF\xBF", {R, R, R}},
                      Utf8Case{"last before surrogates", "\xED\x9F\xBF", U"\uD7FF"},
                      Utf8Case{"replacement itself", "\xEF\xBF\xBD", {R}},
                      Utf8Case{"long ascii then a cut", "0123456789abcdef\xC3", {U'0', U'1', U'2', U'3', U'4', U'5',
                               U'6', U'7', U'8', U'9', U'a', U'b', U'c', U'd', U'e', U'f', R}},
                      Utf8Case{"highest code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "two bytes" becomes
        // two_bytes. Case names have to stay distinct after this change as well.
        std::string n = info.param.name;
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });
// clang-format on

TEST(Utf8, EncodeRoundTripsEveryLength) {
    // Encoded lengths of 1, 2, 3, 4 and 4 bytes; Next has to move pos past exactly that many.
    for (char32_t c : {U'A', U'\u00E9', U'\u20AC', U'\U0001F697', U'\U0010FFFF'}) {
        const std::string s = Utf8::Encode(c);
        size_t pos = 0;
        EXPECT_EQ(Utf8::Next(s, pos), c);
        EXPECT_EQ(pos, s.size());
    }
    // A surrogate is no character by itself, so it is encoded as the replacement.
    EXPECT_EQ(Utf8::Encode(0xD800), Utf8::Encode(Utf8::kReplacement));
}

// Names in capitals, as the race's results list shows them.
TEST(Utf8, UpperCapitalisesTheLettersOfNamesInManyAlphabets) {
    const std::pair<const char*, const char*> cases[] = {
        {"Zoë Ångström", "ZOË ÅNGSTRÖM"},
        {"Łódź, ştefan, ţara, șir, țară", "ŁÓDŹ, ŞTEFAN, ŢARA, ȘIR, ȚARĂ"},
        {"straße ÿ ı ſ µ", "STRAßE Ÿ I S Μ"},  // ß has no capital of its own
        {"Nguyễn Thị Ơn Ưng ǎ", "NGUYỄN THỊ ƠN ƯNG Ǎ"},
        {"Αθηνά, οδός ς ώ", "ΑΘΗΝΆ, ΟΔΌΣ Σ Ώ"},
        {"Жёлтый ґанок", "ЖЁЛТЫЙ ҐАНОК"},
        {"Արամ", "ԱՐԱՄ"},
        {"ｆｕｌｌ", "ＦＵＬＬ"},
        {"日本 🚗 1-2_x ÷×", "日本 🚗 1-2_X ÷×"},
        {"ALREADY ÉTÉ", "ALREADY ÉTÉ"},
        {"a\xFF b \xC3", "A\uFFFD B \uFFFD"},  // bad bytes as Repaired leaves them
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Utf8::Upper(in), out) << in;
}

// Against the C library's own case table (C.UTF-8), where there is one: every letter the game
// capitalises gets the capital the library gives it, a capital stays as it is, and within the
// alphabets the game covers whole no small letter with a capital is left out.
TEST(Utf8, UpperAgreesWithTheLibrarysCaseTable) {
    const char* was = std::setlocale(LC_CTYPE, nullptr);
    // Copied because a later setlocale call may overwrite the string that was returned.
    const std::string before = was ? was : "C";
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) GTEST_SKIP() << "no C.UTF-8 locale";
    // Ranges where a missing capital counts as an error. Elsewhere Upper may leave a letter alone
    // even if the library has a capital for it.
    const auto whole = [](char32_t c) {
        return c < 0x0180 || (c >= 0x0386 && c <= 0x03CE) || (c >= 0x0400 && c <= 0x045F) ||
               (c >= 0x0531 && c <= 0x0586) || (c >= 0x1EA0 && c <= 0x1EFF);
    };
    int capitalised = 0;
    for (char32_t c = 0; c < 0x10000; ++c) {
        // Surrogates are not characters, so neither side has a case for them.
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const char32_t ours = Utf8::Upper(c);
        const auto library = static_cast<char32_t>(std::towupper(static_cast<wint_t>(c)));
        // Capitalising twice must change nothing more.
        EXPECT_EQ(Utf8::Upper(ours), ours) << std::hex << static_cast<uint32_t>(c);
        if (ours != c) {
            ++capitalised;
            EXPECT_EQ(ours, library) << std::hex << static_cast<uint32_t>(c);
        } else if (whole(c)) {
            EXPECT_EQ(library, c) << std::hex << static_cast<uint32_t>(c);
        }
    }
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_CTYPE, before.c_str());
    EXPECT_GT(capitalised, 500);
}

}  // namespace
}  // namespace engine
