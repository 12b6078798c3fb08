#include "engine/automation/Script.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

}  // namespace

bool Script::Parse(const std::string& fileName, const std::string& text, Script& out, std::string& error) {
    out = Script{fileName, {}};
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const size_t first = raw.find_first_not_of(" \t");
        if (first == std::string::npos || raw[first] == '#') continue;
        const std::string line = raw.substr(first);
        const auto words = Words(line);
        const std::string& cmd = words[0];
        auto fail = [&](const std::string& why) {
            error = fileName + ":" + std::to_string(lineNo) + ": " + why;
            return false;
        };
        ScriptStep step{ScriptStep::Kind::Wait, lineNo, {}, 0};
        if (cmd == "wait") {
            if (words.size() != 2) return fail("wait needs one number of seconds");
            char* end = nullptr;
            const double s = std::strtod(words[1].c_str(), &end);
            if (end != words[1].c_str() + words[1].size() || !std::isfinite(s) || s < 0)
                return fail("wait needs a number of seconds, not '" + words[1] + "'");
            step.seconds = static_cast<float>(s);
        } else if (cmd == "tap" || cmd == "key" || cmd == "screenshot") {
            if (words.size() != 2) return fail(cmd + " needs exactly one argument");
            step.kind = cmd == "tap" ? ScriptStep::Kind::Tap
                        : cmd == "key" ? ScriptStep::Kind::Key
                                       : ScriptStep::Kind::Screenshot;
            step.args = {words[1]};
        } else if (cmd == "drag") {
            if (words.size() != 3) return fail("drag needs two object names");
            step.kind = ScriptStep::Kind::Drag;
            step.args = {words[1], words[2]};
        } else if (cmd == "type") {
            const size_t at = line.find_first_of(" \t");
            if (at == std::string::npos) return fail("type needs some text");
            step.kind = ScriptStep::Kind::Type;
            step.args = {line.substr(at + 1)};
        } else {
            return fail("unknown step '" + cmd + "'");
        }
        out.steps.push_back(std::move(step));
    }
    return true;
}

bool Script::Load(const std::string& path, Script& out, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = path + ": cannot read the script";
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return Parse(path, ss.str(), out, error);
}

}  // namespace engine
