/*
 * Builds the JSON text of a save by appending to one string, front to back. Format walks the
 * records in a fixed order and chains the small JsonOut writers, which return the object itself so
 * that a key and its value read as one step. Commas between the fields of an object come from Key,
 * while braces, brackets and line breaks come from the Raw calls in Format. Nothing checks the
 * nesting, so a new field or object must keep its opening and closing pieces paired by hand.
 */
#include "game/state/SaveJson.h"

#include <cstdio>
#include <string_view>

#include "engine/Utf8.h"

namespace {

class JsonOut {
public:
    std::string text;

    // Appends the piece unescaped, so it suits only JSON syntax and literals; text from a save
    // goes through String.
    JsonOut& Raw(std::string_view s) {
        text.append(s);
        return *this;
    }
    // Writes the separator before the key, not after the value, so the first field of each object
    // must pass `first` as true or the object would open with a comma.
    JsonOut& Key(std::string_view key, bool first = false) {
        if (!first) text.append(", ");
        String(key);
        text.append(": ");
        return *this;
    }
    JsonOut& Number(long long v) {
        text.append(std::to_string(v));
        return *this;
    }
    JsonOut& Bool(bool v) { return Raw(v ? "true" : "false"); }
    JsonOut& String(std::string_view s) {
        // Repairs the text before the loop, which copies bytes from 0x80 up as they are and does
        // not check them itself.
        const std::string valid = engine::Utf8::Repaired(s);
        text.push_back('"');
        for (const char c : valid) {
            switch (c) {
                case '"': text.append("\\\""); break;
                case '\\': text.append("\\\\"); break;
                case '\n': text.append("\\n"); break;
                case '\r': text.append("\\r"); break;
                case '\t': text.append("\\t"); break;
                default:
                    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                        char buf[8];
                        std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                        text.append(buf);
                    } else {
                        text.push_back(c);
                    }
            }
        }
        text.push_back('"');
        return *this;
    }
    // A missing string becomes null and an empty one "", so the two stay distinct in the output.
    JsonOut& OptionalString(const std::optional<std::string>& s) { return s ? String(*s) : Raw("null"); }
};

}  // namespace

std::string SaveJson::Format(const SaveRecords& r) {
    JsonOut j;
    const PlayerData& p = r.playerData;
    j.Raw("{\n  \"playerData\": {");
    j.Key("playerName", true).OptionalString(p.playerName);
    j.Key("isUserPlayedTutorial").Bool(p.isUserPlayedTutorial);
    j.Key("money").Number(p.money);
    j.Key("gems").Number(p.gems);
    j.Key("spinWheelCash").Number(p.spinWheelCash);
    j.Key("canShowAds").Bool(p.canShowAds);
    j.Key("playerLevel").Number(p.playerLevel);
    j.Key("playerXpCount").Number(p.playerXpCount);
    j.Key("playerUnlockedCarIndex").Number(p.playerUnlockedCarIndex);
    j.Key("isUserUsedFreeSpinWheel").Bool(p.isUserUsedFreeSpinWheel);
    j.Key("playerOwnedSlots").Number(p.playerOwnedSlots);
    j.Key("playerSessionNumber").Number(p.playerSessionNumber);
    j.Key("playerAvatarIndex").Number(p.playerAvatarIndex);
    j.Key("isAppRated").Bool(p.isAppRated);
    j.Key("slotData").Raw("[");
    for (size_t i = 0; i < p.slotData.size(); ++i) {
        if (i) j.Raw(", ");
        j.Number(p.slotData[i].slotItemId);
    }
    j.Raw("]");
    j.Key("slotDataCapacity").Number(p.slotData.capacity());
    j.Raw("},\n  \"upgradableItems\": {");
    const auto& cars = r.upgradableItems.carItems;
    j.Key("carItems", true).Raw("[");
    for (size_t i = 0; i < cars.size(); ++i) {
        const CarItem& c = cars[i];
        j.Raw(i ? ",\n    {" : "\n    {");
        j.Key("carIndex", true).Number(c.carIndex);
        j.Key("carName").OptionalString(c.carName);
        j.Key("carPrice").Number(c.carPrice);
        j.Key("isUnlocked").Bool(c.isUnlocked);
        j.Key("carSpec").Raw("{");
        j.Key("accelaration", true).Number(c.carSpec.accelaration);
        j.Key("speed").Number(c.carSpec.speed);
        j.Key("carLevel").Number(c.carSpec.carLevel);
        j.Raw("}}");
    }
    j.Raw("]");
    j.Key("carItemsCapacity").Number(cars.capacity());
    j.Raw("},\n  \"gameSettings\": {");
    j.Key("isSoundOn", true).Bool(r.gameSettings.isSoundOn);
    j.Key("isVibrationOn").Bool(r.gameSettings.isVibrationOn);
    j.Raw("}\n}\n");
    // A member of a local object is not moved implicitly on return; without the move the whole
    // text would be copied.
    return std::move(j.text);
}
