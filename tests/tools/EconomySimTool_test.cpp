/*
 * Runs the economy simulator through its command-line entry point and checks the exit status and
 * the printed text. Status 0 means the targets were met or help was asked for, 1 that a target was
 * missed, and 2 that the flags were wrong.
 */
#include "tools/economy/EconomySimTool.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tools {
namespace {

// Replaces `out` and `err` with the text of this run, so one pair of strings can serve several
// runs.
int RunTool(std::vector<std::string> args, std::string& out, std::string& err) {
    std::ostringstream o, e;
    const int status = EconomySimTool::Run(args, o, e);
    out = o.str();
    err = e.str();
    return status;
}

TEST(EconomySimTool, FormatsTimesAsMinutesThenHours) {
    // Times are cut to whole seconds, not rounded: 999 ms is still 00:00 and 3'599'999 ms is
    // 59:59. Hours grow without a limit, and a negative time prints as zero.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "00:00"}, {999, "00:00"}, {67'000, "01:07"}, {3'599'999, "59:59"}, {3'600'000, "1:00:00"}, {3'661'000, "1:01:01"},
        {1000LL * 3'600'000, "1000:00:00"}, {-5, "00:00"},
    };
    for (auto [ms, text] : cases) EXPECT_EQ(EconomySimTool::FormatTime(ms), text) << ms;
}

TEST(EconomySimTool, PrintsTheTablesAndChecksTheTargets) {
    std::string out, err;
    // 2.5 hours is longer than the two-hour target for model 10, so every target can be met; the
    // report prints it as 2:30:00.
    EXPECT_EQ(RunTool({"--hours", "2.5", "--long-hours", "0", "--seed", "3"}, out, err), 0) << out << err;
    EXPECT_TRUE(err.empty());
    EXPECT_NE(out.find("seed 3, 2:30:00 of play"), std::string::npos) << out;
    EXPECT_NE(out.find("| 0 | Pebble | 00:00 | 5 | 20 |"), std::string::npos) << out;
    EXPECT_NE(out.find("| 10 | Haybale |"), std::string::npos) << out;
    EXPECT_NE(out.find(" | 510 | 1 | 5 |"), std::string::npos) << out;  // level 2's row
    // The rewards without adverts, and the loot box's waiting time compared.
    EXPECT_NE(out.find("What the rewards added: 1 wheel spin, 1 daily turn, "), std::string::npos) << out;
    EXPECT_NE(out.find("Without them: model 10 at "), std::string::npos) << out;
    EXPECT_NE(out.find("| 15 min | "), std::string::npos) << out;
    EXPECT_NE(out.find("- model 10: "), std::string::npos);
    EXPECT_EQ(out.find("MISSED"), std::string::npos) << out;
    EXPECT_NE(out.find("- in 2:30:00: none"), std::string::npos) << out;
}

TEST(EconomySimTool, ARunTooShortForTheTargetsFails) {
    std::string out, err;
    // A quarter of an hour ends long before model 10. The missed target is reported in the normal
    // output, not as a usage error.
    EXPECT_EQ(RunTool({"--hours", "0.25", "--long-hours", "0"}, out, err), 1);
    EXPECT_NE(out.find("- model 10: not reached (target 2:00:00) MISSED"), std::string::npos) << out;
}

TEST(EconomySimTool, RejectsBadFlags) {
    const std::vector<std::vector<std::string>> bad = {
        {"--hours"}, {"--hours", "x"}, {"--hours", "0"}, {"--hours", "-2"}, {"--hours", "inf"},
        {"--seed", "-1"}, {"--seed", "12a"}, {"--loot-wait-minutes", "-1"}, {"--pace", "0"}, {"--long-hours", "1e9"}, {"--frobnicate", "1"},
    };
    for (const auto& args : bad) {
        std::string out, err;
        // Each bad line must be refused with the usage text on the error stream; --help prints the
        // same usage to the normal output and succeeds.
        EXPECT_EQ(RunTool(args, out, err), 2) << args[0];
        EXPECT_NE(err.find("usage: economy-sim"), std::string::npos);
    }
    std::string out, err;
    EXPECT_EQ(RunTool({"--help"}, out, err), 0);
    EXPECT_NE(out.find("usage: economy-sim"), std::string::npos);
}

}  // namespace
}  // namespace tools
