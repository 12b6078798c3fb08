#include "engine/automation/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

bool ParseInt(const std::string& s, int64_t& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

bool ParseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

}  // namespace

const char* CommandLine::Usage() {
    return "usage: redline-lot [options]\n"
           "  --headless          run without a window or sound device\n"
           "  --data-dir DIR      keep the save file, preferences and logs in DIR\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds of real (unscaled) time\n"
           "  --fixed-dt S        advance the clock by S seconds every frame\n"
           "  --seed N            seed for the random numbers\n"
           "  --script FILE       play the steps of FILE (see README)\n"
           "  --screenshot FILE   write a PNG of the last frame (window only)\n"
           "  --gallery           show the engine's widget gallery\n"
           "  --ads-available yes|no  whether the ad network has adverts\n"
           "  --video-seconds S   how long a rewarded video runs\n"
           "  --help              show this text\n";
}

CommandLine CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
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
            int64_t n = 0;
            if (!value(v)) return cl;
            if (!ParseInt(v, n) || n < 0) {
                error = "--frames needs a whole number of frames, not '" + v + "'";
                return cl;
            }
            cl.frames = n;
        } else if (a == "--seconds" || a == "--fixed-dt" || a == "--video-seconds") {
            double d = 0;
            if (!value(v)) return cl;
            if (!ParseDouble(v, d) || d < 0 || (a == "--fixed-dt" && (d <= 0 || d > 10))) {
                error = a + " needs a positive number of seconds, not '" + v + "'";
                return cl;
            }
            if (a == "--seconds") cl.seconds = d;
            else if (a == "--fixed-dt") cl.fixedDt = static_cast<float>(d);
            else cl.videoSeconds = static_cast<float>(d);
        } else if (a == "--seed") {
            int64_t n = 0;
            if (!value(v)) return cl;
            if (!ParseInt(v, n) || n < 0) {
                error = "--seed needs a whole number, not '" + v + "'";
                return cl;
            }
            cl.seed = static_cast<uint64_t>(n);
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
