#include "engine/automation/CommandLine.h"

#include <limits>

#include "engine/automation/Decimal.h"

namespace engine {
namespace {

// Seconds a number flag may take, both ends included.
struct SecondsRange {
    double min, max;
    const char* text;
};
constexpr SecondsRange kSecondsRange{0, std::numeric_limits<double>::max(), "0 or more"};
constexpr SecondsRange kFixedDtRange{0.0001, 1, "from 0.0001 to 1"};
constexpr SecondsRange kVideoRange{0, 86400, "from 0 to 86400"};

}  // namespace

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
    if (!error.empty()) return Fail(std::move(error));
    return cl;
}

CommandLine CommandLine::ParseFlags(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    error.clear();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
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
            cl.seed = static_cast<uint64_t>(*n);
        } else if (a == "--script") {
            if (!value(v)) return cl;
            cl.script = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return cl;
            cl.screenshot = v;
        } else if (a == "--ads-available") {
            if (!value(v)) return cl;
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
