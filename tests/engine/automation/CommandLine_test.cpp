/*
 * Tests the readers of start options and the number parsing they depend on. Parse() takes command
 * line arguments and gives either the options or an error text. FromQuery() takes the query of a
 * page address, accepts a smaller set of names, and goes on past a bad part, adding its reason to
 * a list. ParseDecimal() and ParseWholeNumber() decide what counts as a number. Options with a
 * value are optionals, so "not given" stays different from 0 or false.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/automation/CommandLine.h"
#include "engine/automation/Decimal.h"

using engine::CommandLine;

TEST(CommandLineTest, ReadsEveryFlag) {
    const auto parsed = CommandLine::Parse({"--headless",
                                            "--data-dir",
                                            "/tmp/x",
                                            "--frames",
                                            "120",
                                            "--seconds",
                                            "2.5",
                                            "--fixed-dt",
                                            "0.02",
                                            "--seed",
                                            "7",
                                            "--script",
                                            "s.txt",
                                            "--screenshot",
                                            "a.png",
                                            "--ads-available",
                                            "no",
                                            "--video-seconds",
                                            "3"});
    // The result must be checked before it is dereferenced; error() is read just when the check
    // fails.
    ASSERT_TRUE(parsed) << parsed.error();
    const CommandLine& cl = *parsed;
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(*cl.dataDir, "/tmp/x");
    EXPECT_EQ(*cl.frames, 120);
    EXPECT_DOUBLE_EQ(*cl.seconds, 2.5);
    EXPECT_FLOAT_EQ(*cl.fixedDt, 0.02f);
    EXPECT_EQ(*cl.seed, 7u);
    EXPECT_EQ(*cl.script, "s.txt");
    EXPECT_EQ(*cl.screenshot, "a.png");
    // The star matters: an optional that holds false still counts as true by itself.
    EXPECT_FALSE(*cl.adsAvailable);
    EXPECT_FLOAT_EQ(*cl.videoSeconds, 3.0f);
}

TEST(CommandLineTest, RefusesUnknownAndMalformedFlags) {
    // Besides missing and unreadable values, the table probes just outside the ranges: 0.00009 and
    // 1.0001 around 0.0001 to 1 for --fixed-dt, 86400.5 above 86400 for --video-seconds.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},          {"--frames"},        {"--frames", "ten"},  {"--frames", "-1"},
        {"--seconds", "x"},   {"--fixed-dt", "0"}, {"--fixed-dt", "nan"}, {"--seed", "1.5"},
        {"--data-dir", ""},   {"--ads-available", "maybe"}, {"headless"},
        {"--seconds", "0x10"}, {"--seconds", " 1"},  {"--fixed-dt", "1e-300"}, {"--fixed-dt", "0.00009"},
        {"--fixed-dt", "1.0001"}, {"--video-seconds", "1e10"}, {"--video-seconds", "86400.5"}, {"--frames", "+3"}};
    for (const auto& args : bad) {
        const auto parsed = CommandLine::Parse(args);
        EXPECT_FALSE(parsed) << args[0];
        EXPECT_FALSE(parsed.error().empty()) << args[0];
    }
}

TEST(CommandLineTest, RangesIncludeTheirEnds) {
    // 0 is valid for --seconds and --video-seconds but not for --fixed-dt, which starts at 0.0001.
    auto cl = CommandLine::Parse({"--fixed-dt", "0.0001", "--video-seconds", "86400", "--seconds", "0"});
    ASSERT_TRUE(cl) << cl.error();
    EXPECT_FLOAT_EQ(*cl->fixedDt, 0.0001f);
    EXPECT_FLOAT_EQ(*cl->videoSeconds, 86400.0f);
    cl = CommandLine::Parse({"--fixed-dt", "1", "--video-seconds", "0"});
    ASSERT_TRUE(cl) << cl.error();
    EXPECT_FLOAT_EQ(*cl->fixedDt, 1.0f);
}

TEST(DecimalTest, OnlyPlainDecimalNumbersAreRead) {
    // A point may lead or trail as long as there is a digit, and leading zeros stay decimal, so
    // 007 is 7.
    const std::vector<std::pair<std::string, double>> good = {
        {"0", 0}, {"7", 7}, {"2.5", 2.5}, {".5", 0.5}, {"2.", 2}, {"1e3", 1000}, {"1E-3", 0.001}, {"1e+2", 100},
        {"007", 7}};
    for (const auto& [text, value] : good) {
        const auto d = engine::ParseDecimal(text);
        ASSERT_TRUE(d.has_value()) << text;
        EXPECT_DOUBLE_EQ(*d, value) << text;
    }
    // Signs, spaces, hex and the words strtod() would take are refused. 1e400 is too big for a
    // double and 1e-400 too small, so they fail instead of turning into infinity or 0.
    for (const char* bad : {"", " 1", "1 ", "+1", "-1", "0x10", "inf", "nan", "1e", "e3", ".", "1..2", "1e400", "1,5",
                            "\t1", "1e-400"})
        EXPECT_FALSE(engine::ParseDecimal(bad).has_value()) << bad;
    // The largest signed 64-bit value is read, and one more is refused rather than wrapped or cut
    // to the limit.
    EXPECT_EQ(engine::ParseWholeNumber("9223372036854775807"), INT64_MAX);
    for (const char* bad : {"", "-1", "+1", "1.0", "9223372036854775808", " 1", "0x1"})
        EXPECT_FALSE(engine::ParseWholeNumber(bad).has_value()) << bad;
}

TEST(CommandLineTest, PageQueryGivesTheOptionsABrowserMayUse) {
    std::vector<std::string> rejected;
    const CommandLine cl =
        CommandLine::FromQuery("?seed=42&ads-available=no&video-seconds=0.5&fixed-dt=2e-2&gallery", rejected);
    // front() runs only when the check fails, and then the list has an entry.
    EXPECT_TRUE(rejected.empty()) << rejected.front();
    EXPECT_EQ(cl.seed, std::optional<uint64_t>(42));
    EXPECT_EQ(cl.adsAvailable, std::optional<bool>(false));
    EXPECT_EQ(cl.videoSeconds, std::optional<float>(0.5f));
    EXPECT_EQ(cl.fixedDt, std::optional<float>(0.02f));
    EXPECT_TRUE(cl.gallery);
    EXPECT_FALSE(cl.headless);

    rejected.clear();
    const CommandLine none = CommandLine::FromQuery("", rejected);
    EXPECT_TRUE(rejected.empty());
    // An empty query sets nothing and is no error.
    EXPECT_FALSE(none.seed || none.fixedDt || none.adsAvailable || none.gallery);
}

TEST(CommandLineTest, PageQueryLeavesOutWhatIsBadAndKeepsTheRest) {
    struct Case {
        const char* query;
        const char* reasonFragment;
    };
    // A bad value is reported by its flag, such as --seed; a name the page may not use is quoted
    // as written. Several of those, such as data-dir and script, are valid on the command line. An
    // escape needs two hex digits after the percent sign, in the name as well as in the value.
    const Case cases[] = {
        {"seed=ten", "--seed needs a whole number"},
        {"seed=-1", "--seed needs a whole number"},
        {"seed", "--seed needs a whole number"},
        {"fixed-dt=0", "--fixed-dt needs a number of seconds"},
        {"ads-available=maybe", "--ads-available needs yes or no"},
        {"data-dir=/etc", "'data-dir' is not an option of the page"},
        {"headless", "'headless' is not an option of the page"},
        {"script=/tmp/x", "'script' is not an option of the page"},
        {"frames=10", "'frames' is not an option of the page"},
        {"gallery=no", "'gallery' takes no value but 1"},
        {"seed=%4", "broken percent escape"},
        {"se%zzed=1", "broken percent escape"},
        {"--seed=1", "is not an option of the page"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rejected;
        // The bad part sits between two good ones, so the test sees that what came before it is
        // kept and that reading goes on after it.
        const std::string query = std::string("ads-available=yes&") + c.query + "&video-seconds=3";
        const CommandLine cl = CommandLine::FromQuery(query, rejected);
        // Must hold before rejected[0] is read.
        ASSERT_EQ(rejected.size(), 1u) << c.query;
        EXPECT_NE(rejected[0].find(c.reasonFragment), std::string::npos) << c.query << ": " << rejected[0];
        EXPECT_EQ(cl.adsAvailable, std::optional<bool>(true)) << c.query;
        EXPECT_EQ(cl.videoSeconds, std::optional<float>(3.0f)) << c.query;
        EXPECT_FALSE(cl.seed) << c.query;
        EXPECT_FALSE(cl.dataDir || cl.script || cl.frames || cl.headless) << c.query;
    }
}

TEST(CommandLineTest, PageQueryDecodesEscapesAndSkipsEmptyParts) {
    std::vector<std::string> rejected;
    // %65 is 'e' and %37 is '7', so this reads seed=7; the empty parts around the & signs are
    // skipped without a complaint.
    const CommandLine cl = CommandLine::FromQuery("&&s%65ed=%37&&#seed=9", rejected);
    EXPECT_TRUE(rejected.empty()) << rejected.front();
    EXPECT_EQ(cl.seed, std::optional<uint64_t>(7));  // the fragment after '#' is not the query

    const CommandLine spaced = CommandLine::FromQuery("seed=+7", rejected);
    ASSERT_EQ(rejected.size(), 1u);  // a '+' is a space, and numbers have none
    EXPECT_FALSE(spaced.seed);
}
