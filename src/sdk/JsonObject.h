#pragma once
// Builds one JSON object as compact text, members in the order they are added.
// Strings are escaped: '"', '\' and control bytes; valid UTF-8 is kept as it is and each byte
// of an invalid sequence becomes U+FFFD, so the text is always valid JSON.
#include <cstdint>
#include <string>
#include <string_view>

namespace sdk {

class JsonObject {
public:
    JsonObject& AddString(std::string_view key, std::string_view value);
    JsonObject& AddInteger(std::string_view key, int64_t value);
    // A number with a fixed count of decimals (0 to 17); null when not finite.
    JsonObject& AddFixed(std::string_view key, double value, int decimals);
    // A float as the shortest text that reads back to it; null when not finite.
    JsonObject& AddFloat(std::string_view key, float value);
    JsonObject& AddObject(std::string_view key, const JsonObject& value);

    bool Empty() const { return body_.empty(); }
    std::string Text() const { return "{" + body_ + "}"; }

    // Appends `text` as a quoted, escaped JSON string.
    static void AppendQuoted(std::string& out, std::string_view text);

private:
    void AppendKey(std::string_view key);
    std::string body_;
};

}  // namespace sdk
