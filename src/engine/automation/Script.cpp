/*
 * Turns script text into a list of steps, one for each line that is neither blank nor a comment,
 * checking step words, argument counts, key names and durations on the way. Load reads the whole
 * file and hands its text to ParseInto, which does the line work; Parse enters there directly.
 * Both wrap the outcome in a Result, so a caller gets either a complete script or one error text.
 * Whether a named object exists is not checked here, only when the step is played.
 */
#include "engine/automation/Script.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/automation/Decimal.h"

namespace engine {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The words are views into `s`, not copies, which lets ParseInto work out where a word sits in its
// line. A run of trailing whitespace ends with start == i and adds nothing, so no word is ever
// empty and reading words[0][0] is valid.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsSpace(s[i])) ++i;
        const size_t start = i;
        while (i < s.size() && !IsSpace(s[i])) ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

// A word for a message: control bytes are shown as \xNN so the message stays one readable line.
std::string Shown(std::string_view w) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (const char ch : w) {
        // Where char is signed, bytes from 0x80 up would be negative, count as control bytes and
        // index kHex out of range. As unsigned they pass through unchanged, while 0x1B becomes
        // \x1b.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

// The key names Input.h lists.
constexpr std::array<std::string_view, 10> kNamedKeys = {"Left",   "Right",  "Up",        "Down", "Space",
                                                          "Return", "Escape", "Backspace", "Tab",  "Delete"};

}  // namespace

bool Script::IsKeyName(std::string_view key) {
    // Single characters are case sensitive: "A" is a key, "a" is not.
    if (key.size() == 1) return (key[0] >= 'A' && key[0] <= 'Z') || (key[0] >= '0' && key[0] <= '9');
    for (std::string_view k : kNamedKeys)
        if (k == key) return true;
    return false;
}

Result<Script> Script::Parse(const std::string& fileName, std::string_view text) {
    Script out;
    std::string error;
    if (!ParseInto(fileName, text, out, error)) return Fail(std::move(error));
    return out;
}

Result<Script> Script::Load(const std::string& path) {
    Script out;
    std::string error;
    if (!LoadInto(path, out, error)) return Fail(std::move(error));
    return out;
}

bool Script::ParseInto(const std::string& fileName, std::string_view text, Script& out, std::string& error) {
    // Whatever `out` held is replaced. After a failure it keeps the steps before the bad line,
    // which Parse and Load drop by returning only the error.
    out = Script{fileName, {}};
    int lineNo = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        // The last line may lack a newline; `at` then becomes size + 1 and ends the loop.
        if (end == std::string_view::npos) end = text.size();
        const std::string_view raw = text.substr(at, end - at);
        at = end + 1;
        // Counted before blank and comment lines are skipped, so the number matches the line in
        // the file.
        ++lineNo;

        const auto words = Words(raw);
        // Only a "#" that starts the first word makes a comment, with or without indentation; in
        // "tap #1" it belongs to the name.
        if (words.empty() || words[0][0] == '#') continue;
        const std::string_view cmd = words[0];
        auto fail = [&](const std::string& why) {
            error = fileName + ":" + std::to_string(lineNo) + ": " + why;
            return false;
        };
        auto seconds = [&](std::string_view word, float& outSeconds) {
            const auto s = ParseDecimal(word);
            // The limit is tested before narrowing to float, and exactly 86400 is accepted.
            if (!s || *s > kMaxSeconds) return false;
            outSeconds = static_cast<float>(*s);
            return true;
        };
        auto key = [&](std::string_view word) {
            if (IsKeyName(word)) return true;
            return fail("unknown key '" + Shown(word) + "' (A..Z, 0..9, Left, Right, Up, Down, Space, Return, Escape, "
                        "Backspace, Tab, Delete)");
        };
        ScriptStep step{ScriptStep::Kind::Wait, lineNo, {}, 0};
        if (cmd == "wait") {
            if (words.size() != 2) return fail("wait needs one number of seconds");
            if (!seconds(words[1], step.seconds))
                return fail("wait needs a number of seconds from 0 to 86400, not '" + Shown(words[1]) + "'");
        } else if (cmd == "tap" || cmd == "key" || cmd == "screenshot") {
            if (words.size() != 2) return fail(std::string(cmd) + " needs exactly one argument");
            if (cmd == "key" && !key(words[1])) return false;
            step.kind = cmd == "tap" ? ScriptStep::Kind::Tap
                        : cmd == "key" ? ScriptStep::Kind::Key
                                       : ScriptStep::Kind::Screenshot;
            // Copied into a string because the step outlives the text that the word views.
            step.args = {std::string(words[1])};
        } else if (cmd == "hold") {
            if (words.size() != 3) return fail("hold needs a key and a number of seconds");
            if (!key(words[1])) return false;
            if (!seconds(words[2], step.seconds))
                return fail("hold needs a number of seconds from 0 to 86400, not '" + Shown(words[2]) + "'");
            step.kind = ScriptStep::Kind::Hold;
            step.args = {std::string(words[1])};
        } else if (cmd == "drag") {
            if (words.size() != 3) return fail("drag needs two object names");
            step.kind = ScriptStep::Kind::Drag;
            step.args = {std::string(words[1]), std::string(words[2])};
        } else if (cmd == "type") {
            // The text is the rest of the line after the one separator; a CRLF line end is not text.
            std::string_view line = raw.substr(static_cast<size_t>(cmd.data() - raw.data()) + cmd.size());
            while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            // This has to come before substr(1) below: a bare "type" leaves `line` empty, and
            // substr would throw. With a second word there is at least one separator to drop. Only
            // one is dropped, so two spaces before "hi" give the text " hi".
            if (words.size() < 2) return fail("type needs some text");
            step.kind = ScriptStep::Kind::Type;
            step.args = {std::string(line.substr(1))};
        } else {
            return fail("unknown step '" + Shown(cmd) + "'");
        }
        out.steps.push_back(std::move(step));
    }
    return true;
}

bool Script::LoadInto(const std::string& path, Script& out, std::string& error) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        error = path + ": cannot read the script: " + std::strerror(errno);
        return false;
    }
    // Checked before opening, because on some systems a directory opens without an error and fails
    // only when read.
    if (S_ISDIR(st.st_mode)) {
        error = path + ": is a directory, not a script";
        return false;
    }
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    // Inserting an empty buffer sets the fail bit on `ss`, not on `f`, so an empty file is no
    // error and gives a script without steps.
    if (f) ss << f.rdbuf();
    if (!f || f.bad()) {
        error = path + ": cannot read the script";
        return false;
    }
    return ParseInto(path, ss.str(), out, error);
}

}  // namespace engine
