/*
 * Decodes, checks, repairs, upper-cases and encodes UTF-8. Reading text goes through Next, which
 * takes one code point, moves the position forward and reports malformed bytes as the replacement
 * character. As that character can also be genuine input, IsValid and Repaired look at the bytes
 * consumed to tell the two apart. The text form of Upper decodes, maps and encodes one code point
 * at a time.
 */
#include "engine/Utf8.h"

#include <cstdint>
#include <cstring>

namespace engine {
namespace {
constexpr std::string_view kReplacementBytes = "\xEF\xBF\xBD";

// Whether Next's result from text[start, end) is a code point that was really there.
bool WellFormed(std::string_view text, size_t start, size_t end, char32_t c) {
    // A lone FF and the real bytes EF BF BD both decode to the replacement character; only the
    // bytes tell them apart.
    return c != Utf8::kReplacement || text.substr(start, end - start) == kReplacementBytes;
}
}  // namespace

// `pos` must lie inside `s`. It always moves by at least one byte, so loops over a text end. For
// E2 82 AC, `cp` goes from 2 to 0x82 to 0x20AC.
char32_t Utf8::Next(std::string_view s, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int length;
    char32_t cp;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;  // overlong
        if (b0 == 0xED) hi = 0x9F;  // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;  // overlong
        if (b0 == 0xF4) hi = 0x8F;  // above U+10FFFF
    } else {
        // A stray continuation byte, C0, C1, or F5 and above cannot begin a character; just that
        // byte is skipped.
        ++pos;
        return kReplacement;
    }
    size_t i = pos + 1;
    for (int k = 1; k < length; ++k, ++i) {
        const unsigned char lower = k == 1 ? lo : 0x80, upper = k == 1 ? hi : 0xBF;
        if (i >= s.size() || byte(i) < lower || byte(i) > upper) {
            // The offending byte is not consumed, as it may begin the next character: E2 82 41
            // gives one replacement and then 'A'.
            pos = i;
            return kReplacement;
        }
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    pos = i;
    return cp;
}

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) out.push_back(Next(text, pos));
    return out;
}

bool Utf8::IsValid(std::string_view text) {
    // Most texts are ASCII: skip eight bytes at a time while no byte has its top bit set.
    size_t pos = 0;
    for (; pos + 8 <= text.size(); pos += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + pos, 8);
        // The mask tests the top bit of all eight bytes, whatever the byte order. On a hit `pos`
        // still lies on a character boundary, since the bytes before it were ASCII, so the slower
        // loop can start there.
        if (word & 0x8080808080808080ULL) break;
    }
    while (pos < text.size()) {
        const size_t start = pos;
        const char32_t c = Next(text, pos);
        if (!WellFormed(text, start, pos, c)) return false;
    }
    return true;
}

std::string Utf8::Repaired(std::string_view text) {
    if (IsValid(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t pos = 0; pos < text.size();) {
        const size_t start = pos;
        const char32_t c = Next(text, pos);
        // Good sequences are copied byte for byte. One bad byte becomes three, so 41 FF 42 grows
        // from 3 bytes to 5.
        out.append(WellFormed(text, start, pos, c) ? text.substr(start, pos - start) : kReplacementBytes);
    }
    return out;
}

char32_t Utf8::Upper(char32_t c) {
    // Ranges where capital and small letters alternate, the capital first (`evenUpper`: capitals on
    // even code points).
    struct Pairs {
        char32_t first, last;
        bool evenUpper;
    };
    static constexpr Pairs kPairs[] = {
        {0x0100, 0x012F, true},
        {0x0132, 0x0137, true},
        {0x0139, 0x0148, false},
        {0x014A, 0x0177, true},
        {0x0179, 0x017E, false},
        {0x01CD, 0x01DC, false},
        {0x01DE, 0x01EF, true},
        {0x01F4, 0x01F5, true},
        {0x01F8, 0x021F, true},
        {0x0222, 0x0233, true},
        {0x0460, 0x0481, true},
        {0x048A, 0x04BF, true},
        {0x04C1, 0x04CE, false},
        {0x04D0, 0x052F, true},
        {0x1E00, 0x1E95, true},
        {0x1EA0, 0x1EFF, true},
    };
    // Ranges of small letters a fixed distance above their capitals.
    struct Shift {
        char32_t first, last, by;
    };
    static constexpr Shift kShifts[] = {
        {0x00E0, 0x00F6, 0x20},
        {0x00F8, 0x00FE, 0x20},
        {0x03AD, 0x03AF, 0x25},
        {0x03B1, 0x03C1, 0x20},
        {0x03C3, 0x03CB, 0x20},
        {0x03CD, 0x03CE, 0x3F},
        {0x0430, 0x044F, 0x20},
        {0x0450, 0x045F, 0x50},
        {0x0561, 0x0586, 0x30},
        {0xFF41, 0xFF5A, 0x20},
    };
    // Letters whose capital lies elsewhere.
    struct Single {
        char32_t small, capital;
    };
    static constexpr Single kSingles[] = {
        {0x00B5, 0x039C},
        {0x00FF, 0x0178},
        {0x0131, U'I'},
        {0x017F, U'S'},
        {0x01A1, 0x01A0},
        {0x01B0, 0x01AF},
        {0x03AC, 0x0386},
        {0x03C2, 0x03A3},
        {0x03CC, 0x038C},
        {0x04CF, 0x04C0},
    };
    if (c < 0x80) return c >= U'a' && c <= U'z' ? c - 0x20 : c;
    // The three tables do not overlap, so their order does not matter. A letter in none of them,
    // such as U+00DF, is returned unchanged.
    for (const Shift& r : kShifts)
        if (c >= r.first && c <= r.last) return c - r.by;
    // 0x0101 is odd in a range with even capitals and gives 0x0100; 0x013A is even in a range with
    // odd capitals and gives 0x0139.
    for (const Pairs& r : kPairs)
        if (c >= r.first && c <= r.last) return ((c & 1) == 0) == r.evenUpper ? c : c - 1;
    for (const Single& s : kSingles)
        if (c == s.small) return s.capital;
    return c;
}

std::string Utf8::Upper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) out += Encode(Upper(Next(text, pos)));
    return out;
}

std::string Utf8::Encode(char32_t c) {
    std::string out;
    // Surrogates and values above U+10FFFF have no UTF-8 form.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // 0x20AC is split into 2, 0x02 and 0x2C, giving E2 82 AC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace engine
