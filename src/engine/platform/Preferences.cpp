/*
 * Keeps typed key-value settings in memory and mirrors them to a text file. The constructor loads
 * the file once; a missing file leaves the map empty, while one that cannot be read or parsed also
 * sets damaged_. The getters look only at the map. A setter goes through Put, which changes the
 * map and then has Save write everything Serialise produces, so Serialise and Parse must stay
 * exact inverses. damaged_ links loading to saving: while it is set, Save has to move the old file
 * aside before it may write.
 */
#include "engine/platform/Preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/FloatChars.h"
#include "engine/Log.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/PersistentStorage.h"

namespace engine {
namespace {

// Parse compares the first line with this byte for byte, so changing it makes existing files count
// as damaged.
constexpr std::string_view kHeader = "# redline-lot preferences 1";

// Takes an unsigned char because bytes from 0x80 up would be negative as a signed char and pass
// the c < 0x20 test.
bool NeedsEscape(unsigned char c) { return c < 0x20 || c == 0x7f || c == '\\' || c == '='; }

// Writes each special byte as four characters: '=' (0x3d) becomes \x3d and a newline becomes \x0a.
void AppendEscaped(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (NeedsEscape(c)) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        } else {
            out += ch;
        }
    }
}

// Takes upper-case digits too, though AppendEscaped writes lower case; -1 marks a character that
// is no hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reverses AppendEscaped; false on a raw byte the writer never leaves unescaped or a bad escape.
bool Unescape(std::string_view text, std::string& out) {
    // Parse reuses the same two strings for every line, so the previous line's text has to go
    // first.
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            // An escape takes four characters, so the one at i + 3 must exist; a value cut off as
            // \x3 fails here.
            if (i + 3 >= text.size()) return false;
            if (text[i + 1] != 'x') return false;
            const int hi = HexDigit(text[i + 2]);
            const int lo = HexDigit(text[i + 3]);
            if (hi < 0 || lo < 0) return false;
            out += static_cast<char>(hi * 16 + lo);
            // The loop's own ++i steps over the fourth character.
            i += 3;
        } else if (NeedsEscape(c)) {
            return false;
        } else {
            out += static_cast<char>(c);
        }
    }
    return true;
}

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        // write may take fewer bytes than asked, so each pass carries on from done.
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Reads the whole file; returns errno (0 on success).
int ReadAll(const std::string& path, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    out.clear();
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved before close, which may set errno itself.
            const int error = errno;
            ::close(fd);
            return error;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return 0;
}

}  // namespace

// path_ is built from directory_, not from the parameter, which has been moved from by then; this
// relies on directory_ being declared before path_.
Preferences::Preferences(std::string directory)
    : directory_(std::move(directory)), path_((std::filesystem::path(directory_) / kFileName).string()) {
    Load();
}

void Preferences::Load() {
    std::string text;
    const int error = ReadAll(path_, text);
    // No file yet is the normal first run, not damage, so Save has nothing to move aside.
    if (error == ENOENT) return;
    if (error != 0) {
        Log::Warning("Preferences - cannot read " + path_ + " (" + ErrnoText(error) + "), using defaults");
        damaged_ = true;
        return;
    }
    // Parsed into a separate map, so a file that fails halfway leaves none of its entries in
    // values_.
    std::map<std::string, Value, std::less<>> parsed;
    int badLine = 0;
    if (!Parse(text, parsed, badLine)) {
        Log::Warning("Preferences - " + path_ + " is damaged at line " + std::to_string(badLine) +
                     ", using defaults; it will be kept as " + kFileName + kDamagedSuffix);
        damaged_ = true;
        return;
    }
    values_ = std::move(parsed);
}

// Reads line by line and stops at the first bad one, whose number is left in badLine. An empty
// file has no lines and gives an empty map.
bool Preferences::Parse(const std::string& text, std::map<std::string, Value, std::less<>>& out,
                        int& badLine) const {
    std::string_view rest = text;
    int lineNumber = 0;
    std::string key, value;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        // The last line may lack its newline; rest then becomes empty and ends the loop.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        ++lineNumber;
        // Set before any check, so each return false below already reports the right line.
        badLine = lineNumber;

        if (lineNumber == 1) {
            if (line != kHeader) return false;
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        // The shortest valid line has three characters, "s =": an empty key with an empty string.
        if (line.size() < 3 || line[1] != ' ') return false;
        const std::string_view body = line.substr(2);
        // The first '=' is the separator, as one inside a key is escaped. A second raw '=' lands
        // in the value, where Unescape rejects it.
        const size_t eq = body.find('=');
        if (eq == std::string_view::npos) return false;
        if (!Unescape(body.substr(0, eq), key) || !Unescape(body.substr(eq + 1), value)) return false;

        const char* first = value.data();
        const char* last = value.data() + value.size();
        switch (line[0]) {
            case 'i': {
                int number = 0;
                const auto result = std::from_chars(first, last, number);
                // The number must fill the whole value: "12x" stops before last, and 3000000000 is
                // out of range for int. Either one makes the whole file damaged.
                if (value.empty() || result.ec != std::errc() || result.ptr != last) return false;
                out.insert_or_assign(key, Value(number));
                break;
            }
            case 'f': {
                float number = 0.0f;
                const auto result = FromChars(first, last, number);
                if (value.empty() || result.ec != std::errc() || result.ptr != last) return false;
                out.insert_or_assign(key, Value(number));
                break;
            }
            // As with the numbers, a key that appears twice keeps its last value and type.
            case 's': out.insert_or_assign(key, Value(value)); break;
            default: return false;
        }
    }
    badLine = 0;
    return true;
}

std::string Preferences::Serialise() const {
    std::string text(kHeader);
    text += '\n';
    // The type letter comes from the alternative the variant holds. Numbers need no escaping, but
    // string values do: a newline between a and b is written a\x0ab, which keeps the entry on one
    // line.
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) {
            text += "i ";
            AppendEscaped(text, key);
            text += '=';
            text += std::to_string(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            char buffer[64];
            const auto result = ToChars(buffer, buffer + sizeof buffer, *f);
            text += "f ";
            AppendEscaped(text, key);
            text += '=';
            text.append(buffer, result.ptr);
        } else {
            text += "s ";
            AppendEscaped(text, key);
            text += '=';
            AppendEscaped(text, std::get<std::string>(value));
        }
        text += '\n';
    }
    return text;
}

// Runs in a fixed order: move a damaged file aside, write and sync the temporary file, rename it
// over the old one, sync the directory. A failure before the rename leaves the file at path_
// untouched.
bool Preferences::Save() {
    if (damaged_) {
        const std::string aside = path_ + kDamagedSuffix;
        // ENOENT means the damaged file has gone since loading, so there is nothing left to keep.
        if (std::rename(path_.c_str(), aside.c_str()) != 0 && errno != ENOENT) {
            // Writing now would replace the only copy of the damaged file.
            Log::Error("Preferences - cannot move the damaged " + path_ + " aside (" + ErrnoText(errno) +
                       "), not saving");
            return false;
        }
        Log::Warning("Preferences - damaged preferences kept as " + aside);
        // Cleared once the old file is out of the way; if it stayed set, the next Save would move
        // the good file aside.
        damaged_ = false;
    }

    const std::string temp = path_ + ".tmp";
    const std::string text = Serialise();
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    int error = ok ? 0 : errno;
    // Synced before the rename, or a crash could leave the final name on a file whose data never
    // reached the disk.
    if (ok && (!WriteAll(fd, text) || ::fsync(fd) != 0)) {
        ok = false;
        error = errno;
    }
    // Closes the descriptor even after a failed write; the ok test keeps the first error for the
    // log.
    if (fd >= 0 && ::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && std::rename(temp.c_str(), path_.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        // Removes the temporary file only if this call opened it.
        if (fd >= 0) ::unlink(temp.c_str());
        Log::Error("Preferences - cannot write " + path_ + ": " + ErrnoText(error));
        return false;
    }
    // Make the rename itself durable.
    const int dir = ::open(directory_.empty() ? "." : directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failing to open the directory is not an error: the new file is already in place.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    PersistentStorage::Changed();
    return true;
}

// The map changes before the write, so a value whose Save failed is still written by the next one
// that succeeds.
bool Preferences::Put(std::string_view key, Value value) {
    values_.insert_or_assign(std::string(key), std::move(value));
    return Save();
}

// No conversion between types: after SetFloat("x", 2), GetInt("x", 5) returns 5.
int Preferences::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it != values_.end())
        if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(defaultValue);
}

bool Preferences::SetInt(std::string_view key, int value) { return Put(key, Value(value)); }
bool Preferences::SetFloat(std::string_view key, float value) { return Put(key, Value(value)); }
bool Preferences::SetString(std::string_view key, std::string_view value) {
    return Put(key, Value(std::string(value)));
}

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

bool Preferences::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    // A missing key counts as success and leaves the file alone.
    if (it == values_.end()) return true;
    values_.erase(it);
    return Save();
}

// Shared and ReopenShared both work on this one slot, which is created on first use.
std::unique_ptr<Preferences>& Preferences::SharedSlot() {
    static std::unique_ptr<Preferences> shared;
    return shared;
}

Preferences& Preferences::Shared() {
    auto& slot = SharedSlot();
    if (!slot) slot = std::make_unique<Preferences>(DataDirectory::Path());
    return *slot;
}

// Destroys the previous store, so references obtained from Shared() before this call must not be
// used afterwards.
void Preferences::ReopenShared(const std::string& directory) {
    SharedSlot() = std::make_unique<Preferences>(directory);
}

}  // namespace engine
