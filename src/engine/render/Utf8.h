#pragma once
// UTF-8 decoding for text drawing. Malformed input never stops a text: each bad sequence becomes
// one U+FFFD and decoding goes on after it.
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // Decodes the code point at `pos` and moves `pos` past it. Overlong forms, surrogates, values
    // above U+10FFFF and cut sequences give kReplacement, consuming the bytes that were valid so far
    // (at least one).
    static char32_t Next(std::string_view text, size_t& pos);
    static std::u32string Decode(std::string_view text);
    static std::string Encode(char32_t codePoint);
};

}  // namespace engine
