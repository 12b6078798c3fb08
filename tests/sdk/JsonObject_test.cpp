/*
 * Checks the text JsonObject builds: string escaping, including the repair of invalid UTF-8, and
 * the order and number formats of members.
 */
#include "sdk/JsonObject.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using sdk::JsonObject;
using namespace std::string_literals;

TEST(JsonObject, StringsAreEscaped) {
    struct Case {
        std::string text;
        std::string json;
    };
    // The `s` suffix keeps the text after the embedded NUL, where a plain C string would end. Each
    // invalid byte becomes its own replacement character, so the three-byte surrogate gives three.
    const Case cases[] = {
        {"plain", R"("plain")"},
        {"quote\" back\\slash /", R"("quote\" back\\slash /")"},
        {"\n\r\t\b\f", R"("\n\r\t\b\f")"},
        {"nul\0 \x01 \x1f \x7f"s, "\"nul\\u0000 \\u0001 \\u001f \x7f\""},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x97", "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x97\""},
        // Invalid UTF-8: a lone continuation, a cut sequence, an overlong form, a surrogate.
        {"a\x80z", R"("a\ufffdz")"},
        {"cut\xe2\x82", R"("cut\ufffd\ufffd")"},
        {"\xc0\xaf", R"("\ufffd\ufffd")"},
        {"\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},
        {"\xff", R"("\ufffd")"},
    };
    for (const Case& c : cases) {
        std::string out;
        // Appends to `out` rather than replacing it, hence a fresh string per case.
        JsonObject::AppendQuoted(out, c.text);
        EXPECT_EQ(out, c.json) << c.text;
    }
}

TEST(JsonObject, MembersKeepTheirOrderAndNumbersAreValidJson) {
    JsonObject inner;
    EXPECT_EQ(inner.Text(), "{}");
    // "z" before "a" shows that members are not sorted.
    inner.AddString("z", "1").AddString("a", "2");
    JsonObject outer;
    // Three decimals round 12.3456 to 12.346. JSON has no NaN or infinity, so both become null.
    outer.AddFixed("t", 12.3456, 3)
        .AddInteger("score", -42)
        .AddFloat("value", 7.0f)
        .AddFloat("third", 1.0f / 3.0f)
        .AddFloat("nan", std::numeric_limits<float>::quiet_NaN())
        .AddFixed("inf", std::numeric_limits<double>::infinity(), 3)
        .AddObject("params", inner)
        .AddString("we\"ird", "x");
    EXPECT_EQ(outer.Text(),
              R"({"t":12.346,"score":-42,"value":7,"third":0.33333334,"nan":null,"inf":null,)"
              R"("params":{"z":"1","a":"2"},"we\"ird":"x"})");
}

}  // namespace
