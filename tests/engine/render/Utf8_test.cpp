/*
 * Decodes byte strings, both well formed and broken, and compares the code points, then encodes
 * single code points and reads them back.
 */
#include "engine/render/Utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::u32string decoded;
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, Decodes) { EXPECT_EQ(Utf8::Decode(GetParam().bytes), GetParam().decoded) << GetParam().name; }

constexpr char32_t R = Utf8::kReplacement;
// A broken sequence gives one replacement for a prefix that was valid so far, as in E2 82 cut
// short, but one for each byte that can't belong to a sequence, as in C0 AF. Some literals are
// split because a hex escape would otherwise swallow a following hex digit such as b or 5.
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
                      Utf8Case{"bad lead byte", "\xFF\xFEq", {R, R, U'q'}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "above U+10FFFF" becomes
        // "above_U_10FFFF".
        std::string n = info.param.name;
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST(Utf8, EncodeRoundTripsEveryLength) {
    // These take 1, 2, 3, 4 and 4 bytes; the last is the highest code point.
    for (char32_t c : {U'A', U'\u00E9', U'\u20AC', U'\U0001F697', U'\U0010FFFF'}) {
        const std::string s = Utf8::Encode(c);
        size_t pos = 0;
        EXPECT_EQ(Utf8::Next(s, pos), c);
        EXPECT_EQ(pos, s.size());
    }
    // A lone surrogate has no UTF-8 form, so it is encoded as the replacement.
    EXPECT_EQ(Utf8::Encode(0xD800), Utf8::Encode(Utf8::kReplacement));
}

}  // namespace
}  // namespace engine
