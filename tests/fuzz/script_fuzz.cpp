// libFuzzer target: the script parser on arbitrary text. It must accept the text or name a line
// of it, never crash; what it accepts is well formed, and written back as script text it parses
// to the same steps.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/automation/Script.h"

using engine::Result;
using engine::Script;
using engine::ScriptStep;

namespace {

std::string Seconds(float s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(s));  // enough digits to come back exact
    return buf;
}

// Writes one step per line in the form the parser reads. It indexes args without checking, so the
// caller must verify the argument counts first.
std::string Written(const Script& script) {
    std::string out;
    for (const ScriptStep& s : script.steps) {
        switch (s.kind) {
            case ScriptStep::Kind::Wait: out += "wait " + Seconds(s.seconds); break;
            case ScriptStep::Kind::Tap: out += "tap " + s.args[0]; break;
            case ScriptStep::Kind::Drag: out += "drag " + s.args[0] + " " + s.args[1]; break;
            case ScriptStep::Kind::Key: out += "key " + s.args[0]; break;
            case ScriptStep::Kind::Hold: out += "hold " + s.args[0] + " " + Seconds(s.seconds); break;
            case ScriptStep::Kind::Type: out += "type " + s.args[0]; break;
            case ScriptStep::Kind::Screenshot: out += "screenshot " + s.args[0]; break;
        }
        out += '\n';
    }
    return out;
}

bool Same(const ScriptStep& a, const ScriptStep& b) { return a.kind == b.kind && a.args == b.args && a.seconds == b.seconds; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    int lines = 0;
    for (char c : text) lines += c == '\n';
    // A last line without a newline counts too: "a\nb" has 2 lines, "a\n" has 1 and empty text has
    // 0.
    if (!text.empty() && text.back() != '\n') ++lines;

    Result<Script> parsed = Script::Parse("f", text);
    if (!parsed) {
        // "f:LINE: reason", the line one of the text's.
        const std::string& error = parsed.error();
        if (error.rfind("f:", 0) != 0) __builtin_trap();
        // atoi stops at the colon after the number and gives 0 when there are no digits, which the
        // range check rejects. With empty text lines is 0, so any error traps: empty text has to
        // parse.
        const int line = std::atoi(error.c_str() + 2);
        if (line < 1 || line > lines || error.find(": ", 2) == std::string::npos) __builtin_trap();
        return 0;
    }
    const Script& script = *parsed;
    int previous = 0;
    for (const ScriptStep& s : script.steps) {
        // Lines must strictly increase, so one line gives at most one step; starting from 0 also
        // rules out a line below 1.
        if (s.line <= previous || s.line > lines) __builtin_trap();
        previous = s.line;
        const size_t want = s.kind == ScriptStep::Kind::Drag ? 2 : 1;
        if (s.args.size() != (s.kind == ScriptStep::Kind::Wait ? 0 : want)) __builtin_trap();
        for (const std::string& a : s.args)
            if (a.empty()) __builtin_trap();
        if ((s.kind == ScriptStep::Kind::Key || s.kind == ScriptStep::Kind::Hold) && !Script::IsKeyName(s.args[0]))
            __builtin_trap();
        // Written as a negated range so that NaN, which fails both comparisons, traps as well.
        if (!(s.seconds >= 0 && s.seconds <= Script::kMaxSeconds)) __builtin_trap();
    }

    // Runs only after the checks above, since Written relies on the argument counts they
    // establish.
    const Result<Script> reparsed = Script::Parse("f", Written(script));
    if (!reparsed) __builtin_trap();
    const Script& again = *reparsed;
    if (again.steps.size() != script.steps.size()) __builtin_trap();
    for (size_t i = 0; i < script.steps.size(); ++i)
        if (!Same(script.steps[i], again.steps[i])) __builtin_trap();
    return 0;
}
