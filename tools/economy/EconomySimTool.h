#pragma once
// The economy simulation program (tools/economy-sim.cpp): plays the garage with EconomyModel and
// prints, as Markdown tables, when each car model and each level was first reached, then checks
// the design targets and that no price or balance overflowed, also over a much longer run.
//   economy-sim [--hours H] [--seed N] [--long-hours H] [--pace F]
// Exit status: 0 targets met and nothing overflowed, 1 a target missed or an overflow, 2 bad flags.
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>

namespace tools {

class EconomySimTool {
public:
    // The design targets: first level-up, model 5 and model 10, from the first launch on.
    static constexpr int64_t kFirstLevelUpWithinMs = 2 * 60 * 1000;
    static constexpr int64_t kModel5WithinMs = 15 * 60 * 1000;
    static constexpr int64_t kModel10WithinMs = 2 * 3600 * 1000;

    static int Run(std::span<const std::string> args, std::ostream& out, std::ostream& err);
    // mm:ss below an hour, h:mm:ss from there on.
    static std::string FormatTime(int64_t ms);
};

}  // namespace tools
