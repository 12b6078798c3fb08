/*
 * Gives the save tests their inputs: the raw bytes of a reference file, the records its JSON twin
 * describes, and a private directory for the files a test writes. Records are made in steps: the
 * text is read as bytes, Json::Parse turns it into a tree, and RecordsFromJson copies that tree
 * into SaveRecords. A file that cannot be opened, a missing key or a value of the wrong kind
 * surfaces as an exception, which fails the test that asked for it. The parser's only state is a
 * position passed by reference through its helpers, each leaving it just past what it consumed.
 */
#pragma once
// Helpers for the save tests: reading the reference files, a small JSON reader for their JSON
// twins, and a scratch directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "game/state/SaveRecords.h"

namespace save_test {

inline std::string SaveFilesDir() { return std::string(RL_TEST_DATA_DIR) + "/savefiles"; }

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    // Stream buffer iterators hand over each byte as it is; formatted input would skip bytes that
    // look like white space.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string ReadText(const std::string& path) {
    const auto bytes = ReadBytes(path);
    return {bytes.begin(), bytes.end()};
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> Reference(const std::string& name) { return ReadBytes(SaveFilesDir() + "/" + name + ".bin"); }

// ---- a JSON reader, enough for the reference files (integers stay exact 64-bit values) --------

struct Json {
    using Object = std::map<std::string, Json>;
    using Array = std::vector<Json>;
    // Arrays and objects sit behind pointers because Json is still incomplete here and a variant
    // cannot hold its own enclosing type. Copies of a Json therefore share their children. The
    // first alternative is null, so a default-made Json is null.
    std::variant<std::nullptr_t, bool, int64_t, std::string, std::shared_ptr<Array>, std::shared_ptr<Object>> v;

    bool IsNull() const { return std::holds_alternative<std::nullptr_t>(v); }
    // This and the other typed accessors do not convert: asking for a kind the value does not hold
    // throws std::bad_variant_access.
    bool Bool() const { return std::get<bool>(v); }
    int64_t Int() const { return std::get<int64_t>(v); }
    const std::string& Str() const { return std::get<std::string>(v); }
    // The reference points into the tree, so some Json holding this array must outlive its use.
    const Array& Arr() const { return *std::get<std::shared_ptr<Array>>(v); }
    // Unlike the map's own operator[], a lookup never inserts: an absent key throws with its name,
    // which makes a misspelt or forgotten key in a reference file easy to find.
    const Json& operator[](const std::string& key) const {
        const Object& o = *std::get<std::shared_ptr<Object>>(v);
        auto it = o.find(key);
        if (it == o.end()) throw std::runtime_error("no key " + key);
        return it->second;
    }
    size_t KeyCount() const { return std::get<std::shared_ptr<Object>>(v)->size(); }

    // The text must hold exactly one value. After it only white space may follow, so "1 2" throws
    // instead of quietly giving 1.
    static Json Parse(const std::string& text) {
        size_t pos = 0;
        Json j = ParseValue(text, pos);
        SkipSpace(text, pos);
        if (pos != text.size()) throw std::runtime_error("trailing JSON text");
        return j;
    }

private:
    static void SkipSpace(const std::string& t, size_t& p) {
        while (p < t.size() && (t[p] == ' ' || t[p] == '\n' || t[p] == '\r' || t[p] == '\t')) ++p;
    }
    // White space before the expected character is skipped, so callers need not do it themselves.
    // On a mismatch the position stays at the offending character.
    static void Expect(const std::string& t, size_t& p, char c) {
        SkipSpace(t, p);
        if (p >= t.size() || t[p] != c) throw std::runtime_error(std::string("expected ") + c);
        ++p;
    }
    // Returns the text between the quotes with escapes resolved. If the text ends before the
    // closing quote, the loop stops at the end and the last Expect throws.
    static std::string ParseString(const std::string& t, size_t& p) {
        Expect(t, p, '"');
        std::string out;
        while (p < t.size() && t[p] != '"') {
            if (t[p] == '\\') {
                ++p;
                // at() rather than [] makes a backslash at the very end of the text throw.
                const char e = t.at(p);
                if (e == 'u') {
                    const unsigned cp = std::stoul(t.substr(p + 1, 4), nullptr, 16);
                    if (cp >= 0x80) throw std::runtime_error("only ASCII escapes are supported");
                    out.push_back(static_cast<char>(cp));
                    // This stops on the last hex digit; the shared step below moves past it, as it
                    // does past a one-letter escape.
                    p += 4;
                } else {
                    out.push_back(e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e);
                }
                ++p;
            } else {
                out.push_back(t[p++]);
            }
        }
        Expect(t, p, '"');
        return out;
    }
    // Picks the kind of value from its first character and calls itself for members and elements,
    // so nesting is limited only by the stack.
    static Json ParseValue(const std::string& t, size_t& p) {
        SkipSpace(t, p);
        if (p >= t.size()) throw std::runtime_error("JSON ends early");
        Json j;
        const char c = t[p];
        if (c == '{') {
            auto o = std::make_shared<Object>();
            ++p;
            SkipSpace(t, p);
            // The empty object is settled first because the loop below requires at least one key.
            if (t.at(p) == '}') {
                ++p;
            } else {
                for (;;) {
                    std::string key = ParseString(t, p);
                    Expect(t, p, ':');
                    (*o)[key] = ParseValue(t, p);
                    SkipSpace(t, p);
                    // The character after a member decides: a closing brace ends the object,
                    // otherwise another key must follow. Text that stops here throws from at().
                    // Arrays below work the same way.
                    if (t.at(p++) == '}') break;
                }
            }
            j.v = o;
        } else if (c == '[') {
            auto a = std::make_shared<Array>();
            ++p;
            SkipSpace(t, p);
            if (t.at(p) == ']') {
                ++p;
            } else {
                for (;;) {
                    a->push_back(ParseValue(t, p));
                    SkipSpace(t, p);
                    if (t.at(p++) == ']') break;
                }
            }
            j.v = a;
        } else if (c == '"') {
            j.v = ParseString(t, p);
        } else if (t.compare(p, 4, "null") == 0) {
            // Nothing is assigned, since j already starts out as null.
            p += 4;
        } else if (t.compare(p, 4, "true") == 0) {
            j.v = true;
            p += 4;
        } else if (t.compare(p, 5, "false") == 0) {
            j.v = false;
            p += 5;
        } else {
            size_t used = 0;
            // The window of 24 characters spares copying the rest of the text and still fits the
            // longest 64-bit value, -9223372036854775808, with its 20 characters. Text that is no
            // number, or one out of range, makes stoll throw. The cast selects the int64_t
            // alternative, as long long can be a distinct type.
            j.v = static_cast<int64_t>(std::stoll(t.substr(p, 24), &used));
            p += used;
        }
        return j;
    }
};

// Keeps null apart from an empty string: null gives no value, "" gives a string of length zero.
inline std::optional<std::string> OptStr(const Json& j) {
    if (j.IsNull()) return std::nullopt;
    return j.Str();
}

// The records a reference JSON file describes, built field by field (every key is required).
inline SaveRecords RecordsFromJson(const Json& j) {
    SaveRecords r;
    const Json& p = j["playerData"];
    // Missing keys throw below, but an extra one would go unnoticed without this count. A new
    // playerData key needs both a line here and a higher number.
    EXPECT_EQ(p.KeyCount(), 16u);
    r.playerData.playerName = OptStr(p["playerName"]);
    r.playerData.isUserPlayedTutorial = p["isUserPlayedTutorial"].Bool();
    r.playerData.money = p["money"].Int();
    r.playerData.gems = p["gems"].Int();
    r.playerData.spinWheelCash = p["spinWheelCash"].Int();
    r.playerData.canShowAds = p["canShowAds"].Bool();
    r.playerData.playerLevel = static_cast<int32_t>(p["playerLevel"].Int());
    r.playerData.playerXpCount = p["playerXpCount"].Int();
    r.playerData.playerUnlockedCarIndex = static_cast<int32_t>(p["playerUnlockedCarIndex"].Int());
    r.playerData.isUserUsedFreeSpinWheel = p["isUserUsedFreeSpinWheel"].Bool();
    r.playerData.playerOwnedSlots = static_cast<int32_t>(p["playerOwnedSlots"].Int());
    r.playerData.playerSessionNumber = static_cast<int32_t>(p["playerSessionNumber"].Int());
    r.playerData.playerAvatarIndex = static_cast<int32_t>(p["playerAvatarIndex"].Int());
    r.playerData.isAppRated = p["isAppRated"].Bool();
    std::vector<SlotData> slots;
    for (const Json& s : p["slotData"].Arr()) slots.push_back(SlotData{static_cast<int32_t>(s.Int())});
    // The capacity is read from its own key, not derived from the number of slots, because the
    // records carry both.
    r.playerData.slotData = RecordList<SlotData>(std::move(slots), static_cast<int32_t>(p["slotDataCapacity"].Int()));

    const Json& u = j["upgradableItems"];
    std::vector<CarItem> cars;
    for (const Json& c : u["carItems"].Arr()) {
        CarItem car;
        car.carIndex = static_cast<int32_t>(c["carIndex"].Int());
        car.carName = OptStr(c["carName"]);
        car.carPrice = c["carPrice"].Int();
        car.isUnlocked = c["isUnlocked"].Bool();
        const Json& s = c["carSpec"];
        car.carSpec = CarSpecs{static_cast<int32_t>(s["accelaration"].Int()), static_cast<int32_t>(s["speed"].Int()),
                               static_cast<int32_t>(s["carLevel"].Int())};
        cars.push_back(std::move(car));
    }
    r.upgradableItems.carItems = RecordList<CarItem>(std::move(cars), static_cast<int32_t>(u["carItemsCapacity"].Int()));

    const Json& g = j["gameSettings"];
    r.gameSettings.isSoundOn = g["isSoundOn"].Bool();
    r.gameSettings.isVibrationOn = g["isVibrationOn"].Bool();
    return r;
}

// Takes the bare name, such as "in-progress", and reads the JSON twin; Reference takes the same
// name for the binary file.
inline SaveRecords ReferenceRecords(const std::string& name) {
    return RecordsFromJson(Json::Parse(ReadText(SaveFilesDir() + "/" + name + ".json")));
}

// A fresh, empty directory of its own under the system's temporary directory, removed afterwards.
class ScratchDir {
public:
    ScratchDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Outside a running test there is no test info, and "x" stands in for the names.
        std::string name = std::string("rl-save-") + (info ? info->test_suite_name() + std::string("-") + info->name() : "x");
        // Parameterized tests have slashes in their names, which would otherwise turn into nested
        // directories.
        for (char& c : name)
            if (c == '/') c = '_';
        // Other test runs on the machine use the same test names: the process and a count make
        // the directory this one's alone.
        static int count = 0;
        name += "-" + std::to_string(::getpid()) + "-" + std::to_string(++count);
        path_ = std::filesystem::temp_directory_path() / name;
        // Process ids get reused, so a crashed run may have left a directory of this very name.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        // The overload with an error code does not throw on a file system error; an exception
        // leaving a destructor would end the whole test program.
        std::filesystem::remove_all(path_, ec);
    }
    std::string Path() const { return path_.string(); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace save_test
