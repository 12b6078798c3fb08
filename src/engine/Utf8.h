#pragma once
// UTF-8 for every text the game handles: drawn, typed, read from or written to files. Malformed
// input never stops a text: each maximal bad subpart (the longest start of a well-formed sequence,
// or one byte) becomes one U+FFFD and decoding goes on after it, as Unicode recommends.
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

    static bool IsValid(std::string_view text);
    // The text with each bad subpart replaced by U+FFFD as above; valid text comes back unchanged.
    static std::string Repaired(std::string_view text);
    // The text in capitals, the same whatever the locale: the letters of the Latin, Greek,
    // Cyrillic and Armenian alphabets that have a capital of their own (ß and the like stay as
    // they are); everything else, and bad subparts, as Repaired leaves them.
    static std::string Upper(std::string_view text);
    static char32_t Upper(char32_t codePoint);
};

}  // namespace engine
