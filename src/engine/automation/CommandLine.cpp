/*
 * Turns program arguments, or the query of a page address, into a CommandLine. ParseFlags does the
 * reading for both: Parse hands it the arguments and fails on the first error, while FromQuery
 * rewrites each permitted parameter as a flag, tries it alone, and parses the accepted ones
 * together at the end. A flag that isn't given leaves its field at the default, and when one is
 * repeated the last counts.
 */
#include "engine/automation/CommandLine.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "engine/automation/Decimal.h"

namespace engine {
namespace {

// Seconds a number flag may take, both ends included.
struct SecondsRange {
    double min, max;
    // Completes the error message after "needs a number of seconds", so it has to agree with min
    // and max.
    const char* text;
};
constexpr SecondsRange kSecondsRange{0, std::numeric_limits<double>::max(), "0 or more"};
// A step of 0 is refused here, while the other two ranges accept 0.
constexpr SecondsRange kFixedDtRange{0.0001, 1, "from 0.0001 to 1"};
constexpr SecondsRange kVideoRange{0, 86400, "from 0 to 86400"};

// Options a page address may set: they change what the game does in ways a player could also
// bring about (a seed, the stand-in ad network), never the data directory, files or the run's end.
constexpr std::string_view kQueryValueOptions[] = {"seed", "fixed-dt", "ads-available", "video-seconds"};
// The names in both lists must be flags of ParseFlags without their dashes, or the parameter is
// turned down there as unknown.
constexpr std::string_view kQuerySwitches[] = {"gallery"};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes one query component; false on a broken percent escape.
bool DecodeComponent(std::string_view in, std::string& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Both digits have to be present: "%41" gives 'A', while "%4" at the end fails.
            if (i + 2 >= in.size()) return false;
            const int hi = HexDigit(in[i + 1]);
            const int lo = HexDigit(in[i + 2]);
            if (hi < 0 || lo < 0) return false;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += c;
        }
    }
    return true;
}

// The text as it may stand in one log line.
std::string Shown(std::string_view text) {
    // Cuts at 64 bytes and masks control characters, so a line break in a parameter can't start a
    // new log line.
    std::string out(text.substr(0, 64));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    if (text.size() > 64) out += "...";
    return out;
}

}  // namespace

CommandLine CommandLine::FromQuery(std::string_view query, std::vector<std::string>& rejected) {
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    // From "?seed=7&gallery#top" the loop below gets "seed=7" and "gallery".
    if (const size_t hash = query.find('#'); hash != std::string_view::npos) query = query.substr(0, hash);
    std::vector<std::string> args;
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view part = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (part.empty()) continue;
        // Splitting comes before decoding, so an escaped "%26" or "%3D" stays part of its name or
        // value. Without '=' the whole part is the name and the value stays empty.
        const size_t eq = part.find('=');
        std::string name, value;
        if (!DecodeComponent(part.substr(0, eq), name) ||
            (eq != std::string_view::npos && !DecodeComponent(part.substr(eq + 1), value))) {
            rejected.push_back("'" + Shown(part) + "' has a broken percent escape");
            continue;
        }
        const bool takesValue = std::find(std::begin(kQueryValueOptions), std::end(kQueryValueOptions), name) !=
                                std::end(kQueryValueOptions);
        const bool isSwitch =
            std::find(std::begin(kQuerySwitches), std::end(kQuerySwitches), name) != std::end(kQuerySwitches);
        if (!takesValue && !isSwitch) {
            rejected.push_back("'" + Shown(name) + "' is not an option of the page");
            continue;
        }
        std::vector<std::string> one = {"--" + name};
        // A value option with nothing after it is passed on with an empty value, which ParseFlags
        // refuses. A switch goes without one, so "gallery", "gallery=" and "gallery=1" mean the
        // same.
        if (takesValue) {
            one.push_back(value);
        } else if (!value.empty() && value != "1") {
            rejected.push_back("'" + name + "' takes no value but 1, not '" + Shown(value) + "'");
            continue;
        }
        // Each parameter is checked on its own, so one bad value leaves the others standing.
        std::string error;
        // Only the error matters here; the fields are read again at the end.
        ParseFlags(one, error);
        if (!error.empty()) {
            rejected.push_back(error);
            continue;
        }
        args.insert(args.end(), one.begin(), one.end());
    }
    std::string error;
    return ParseFlags(args, error);  // every part passed alone, so together they pass
}

// The flags and limits are plain text here and must be kept in step with ParseFlags and the range
// constants.
const char* CommandLine::Usage() {
    return "usage: redline-lot [options]\n"
           "  --headless          run without a window or sound device\n"
           "  --data-dir DIR      keep the save file, preferences and logs in DIR\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds of wall-clock time\n"
           "  --fixed-dt S        advance the clock by S seconds (0.0001 to 1) every frame\n"
           "  --seed N            seed for the random numbers\n"
           "  --script FILE       play the steps of FILE (see README)\n"
           "  --screenshot FILE   write a PNG of the last frame (window only)\n"
           "  --gallery           show the engine's widget gallery\n"
           "  --ads-available yes|no  whether the ad network has adverts\n"
           "  --video-seconds S   how long a rewarded video runs (0 to 86400)\n"
           "  --help              show this text\n";
}

Result<CommandLine> CommandLine::Parse(const std::vector<std::string>& args) {
    std::string error;
    CommandLine cl = ParseFlags(args, error);
    // The fields read before the bad flag are dropped with cl.
    if (!error.empty()) return Fail(std::move(error));
    return cl;
}

CommandLine CommandLine::ParseFlags(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    // Callers tell success by an empty error, so text left from an earlier call has to go.
    error.clear();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument, whatever it looks like, and moves i past it, so "--script
        // --help" reads a script named "--help". The reference a still names the flag after i has
        // moved, which keeps the later messages right.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        // Help doesn't end the reading, so a bad flag after it is still an error.
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--gallery") {
            cl.gallery = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return cl;
            if (v.empty()) {
                error = "--data-dir needs a directory";
                return cl;
            }
            cl.dataDir = v;
        } else if (a == "--frames") {
            if (!value(v)) return cl;
            const auto n = ParseWholeNumber(v);
            if (!n) {
                error = "--frames needs a whole number of frames, not '" + v + "'";
                return cl;
            }
            cl.frames = *n;
        } else if (a == "--seconds" || a == "--fixed-dt" || a == "--video-seconds") {
            if (!value(v)) return cl;
            const SecondsRange& range = a == "--seconds" ? kSecondsRange : a == "--fixed-dt" ? kFixedDtRange : kVideoRange;
            const auto d = ParseDecimal(v);
            // ParseDecimal has already refused signs, "inf" and "nan". The range is checked as a
            // double, before --fixed-dt and --video-seconds are narrowed to float.
            if (!d || *d < range.min || *d > range.max) {
                error = a + " needs a number of seconds " + range.text + ", not '" + v + "'";
                return cl;
            }
            if (a == "--seconds") cl.seconds = *d;
            else if (a == "--fixed-dt") cl.fixedDt = static_cast<float>(*d);
            else cl.videoSeconds = static_cast<float>(*d);
        } else if (a == "--seed") {
            if (!value(v)) return cl;
            const auto n = ParseWholeNumber(v);
            if (!n) {
                error = "--seed needs a whole number, not '" + v + "'";
                return cl;
            }
            // The number has no sign and is at most INT64_MAX, so the cast can't change it.
            cl.seed = static_cast<uint64_t>(*n);
        } else if (a == "--script") {
            if (!value(v)) return cl;
            cl.script = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return cl;
            cl.screenshot = v;
        } else if (a == "--ads-available") {
            if (!value(v)) return cl;
            // Only these exact words count, so "Yes" or "1" is an error. Without the flag the
            // field stays unset, which differs from "no".
            if (v != "yes" && v != "no") {
                error = "--ads-available needs yes or no, not '" + v + "'";
                return cl;
            }
            cl.adsAvailable = v == "yes";
        } else {
            error = "unknown option '" + a + "'";
            return cl;
        }
    }
    return cl;
}

}  // namespace engine
