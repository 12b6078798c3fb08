/*
 * Builds the members of a JSON object in one string, without the outer braces, which Text adds
 * when asked. Each Add method first lets AppendKey write the comma, key and colon, then appends
 * its value and returns the object for chaining. Keys and string values both go through
 * AppendQuoted, which relies on Utf8Length to tell valid sequences from stray bytes. Keys are not
 * checked for duplicates.
 */
#include "sdk/JsonObject.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/FloatChars.h"

namespace sdk {
namespace {

// Length of the valid UTF-8 sequence starting at text[i], or 0 when it is not one.
size_t Utf8Length(std::string_view text, size_t i) {
    // The first byte gives the length and narrows the range of the second. For c3 a9, c3 selects
    // length 2, a9 lies within 80 to bf, and the result is 2.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    size_t length = 0;
    unsigned char lowest = 0x80;
    unsigned char highest = 0xbf;  // allowed range of the second byte
    // c0 and c1 are left out because they could only start overlong forms of ASCII characters.
    if (c >= 0xc2 && c <= 0xdf) {
        length = 2;
    } else if (c >= 0xe0 && c <= 0xef) {
        length = 3;
        if (c == 0xe0) lowest = 0xa0;   // no overlong forms
        if (c == 0xed) highest = 0x9f;  // no surrogates
    } else if (c >= 0xf0 && c <= 0xf4) {
        length = 4;
        if (c == 0xf0) lowest = 0x90;
        if (c == 0xf4) highest = 0x8f;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    // Checked before any later byte is read, so a sequence cut off at the end of the text counts
    // as invalid.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < lowest || byte(i + 1) > highest) return 0;
    for (size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xbf) return 0;
    return length;
}

}  // namespace

void JsonObject::AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const size_t length = Utf8Length(text, i);
            if (length == 0) {
                out += "\\ufffd";
                // Only one byte is skipped, so decoding picks up again at the very next byte and a
                // valid character after a bad one is kept.
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                    out += buffer;
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
}

void JsonObject::AppendKey(std::string_view key) {
    // An empty body means this is the first member, which takes no comma before it.
    if (!body_.empty()) body_ += ',';
    AppendQuoted(body_, key);
    body_ += ':';
}

JsonObject& JsonObject::AddString(std::string_view key, std::string_view value) {
    AppendKey(key);
    AppendQuoted(body_, value);
    return *this;
}

JsonObject& JsonObject::AddInteger(std::string_view key, int64_t value) {
    AppendKey(key);
    body_ += std::to_string(value);
    return *this;
}

JsonObject& JsonObject::AddFixed(std::string_view key, double value, int decimals) {
    AppendKey(key);
    // JSON has no infinity or NaN. The key is already written, so a value must follow.
    if (!std::isfinite(value)) {
        body_ += "null";
        return *this;
    }
    // The decimal point does not depend on the locale.
    char buffer[400];
    // The clamp also bounds the text: the largest double has 309 digits before the point, and with
    // sign, point and 17 decimals that makes 328 characters, within the 400 of the buffer.
    const int precision = decimals < 0 ? 0 : (decimals > 17 ? 17 : decimals);
    const auto result = engine::ToCharsFixed(buffer, buffer + sizeof buffer, value, precision);
    body_.append(buffer, result.ptr);
    return *this;
}

JsonObject& JsonObject::AddFloat(std::string_view key, float value) {
    AppendKey(key);
    if (!std::isfinite(value)) {
        body_ += "null";
        return *this;
    }
    char buffer[64];
    const auto result = engine::ToChars(buffer, buffer + sizeof buffer, value);
    body_.append(buffer, result.ptr);
    return *this;
}

JsonObject& JsonObject::AddObject(std::string_view key, const JsonObject& value) {
    AppendKey(key);
    body_ += value.Text();
    return *this;
}

}  // namespace sdk
