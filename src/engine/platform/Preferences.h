#pragma once
// Key-value preference store kept in `preferences.ini` in a directory (normally the data directory).
//
// File format (text, one entry a line, sorted by key):
//
//     # redline-lot preferences 1
//     i <key>=<value>      32-bit integer, decimal
//     f <key>=<value>      float, shortest text that reads back to the same value ("inf", "nan" too)
//     s <key>=<value>      string
//
// Keys and values are byte strings. Inside them the bytes '\', '=', 0x00-0x1f and 0x7f are written
// as \xHH (two hex digits), so a line holds exactly one '=' and no control bytes; all other bytes
// are copied as they are. Lines starting with '#' and empty lines are ignored when reading.
//
// Every change rewrites the whole file: a temporary file in the same directory is written, synced
// and renamed over the old one, so the file is always either the old or the new version.
// A file that cannot be read is not used (defaults apply, a line is logged) and is moved aside
// to `preferences.ini.damaged` before the next write, never overwritten.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Preferences {
public:
    static constexpr const char* kFileName = "preferences.ini";
    static constexpr const char* kDamagedSuffix = ".damaged";

    // Opens the store in `directory` (which should exist) and reads its file when there is one.
    explicit Preferences(std::string directory);

    // The Get operations return the default when the key is missing or holds another type.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // The Set operations replace the key (whatever type it held) and write the file; they return
    // false (and log) when the file could not be written; the value is kept in memory either way.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    // Removes the key and writes the file when it existed.
    bool DeleteKey(std::string_view key);

    const std::string& FilePath() const { return path_; }
    // True while a damaged file is waiting to be moved aside.
    bool LoadedDamagedFile() const { return damaged_; }

    // The store the game uses, in DataDirectory::Path(), opened on first use.
    static Preferences& Shared();
    // Replaces the shared store with one in `directory` (after --data-dir is known; tests).
    static void ReopenShared(const std::string& directory);

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    bool Parse(const std::string& text, std::map<std::string, Value, std::less<>>& out, int& badLine) const;
    std::string Serialise() const;
    bool Save();
    bool Put(std::string_view key, Value value);

    std::string directory_;
    std::string path_;
    std::map<std::string, Value, std::less<>> values_;
    bool damaged_ = false;

    static std::unique_ptr<Preferences>& SharedSlot();
};

}  // namespace engine
