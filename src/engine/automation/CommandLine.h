#pragma once
// The program's command-line flags.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Result.h"

namespace engine {

struct CommandLine {
    bool help = false;
    bool headless = false;
    bool gallery = false;                  // start in the engine's widget gallery
    std::optional<std::string> dataDir;
    std::optional<int64_t> frames;         // stop after this many frames
    std::optional<double> seconds;         // stop after this many seconds of wall-clock time
    std::optional<float> fixedDt;          // every frame advances the clock by this
    std::optional<uint64_t> seed;
    std::optional<std::string> script;
    std::optional<std::string> screenshot;  // taken after the last frame
    std::optional<bool> adsAvailable;       // the stand-in ad network has adverts to show
    std::optional<float> videoSeconds;      // how long a rewarded video runs

    // Parses argv[1..].
    static Result<CommandLine> Parse(const std::vector<std::string>& args);
    // The browser's page address has no command line: its query ("seed=7&ads-available=no", with
    // or without the leading '?') gives the options that make sense there, named as the flags
    // without their dashes. Percent escapes and '+' are decoded. A parameter that is unknown,
    // not allowed in a browser or has a bad value is left out, with the reason in `rejected`.
    static CommandLine FromQuery(std::string_view query, std::vector<std::string>& rejected);
    static const char* Usage();

private:
    // Stops at the first bad flag with its reason in `error`.
    static CommandLine ParseFlags(const std::vector<std::string>& args, std::string& error);
};

}  // namespace engine
