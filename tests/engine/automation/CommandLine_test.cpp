#include <gtest/gtest.h>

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
    EXPECT_FALSE(*cl.adsAvailable);
    EXPECT_FLOAT_EQ(*cl.videoSeconds, 3.0f);
}

TEST(CommandLineTest, RefusesUnknownAndMalformedFlags) {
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
    auto cl = CommandLine::Parse({"--fixed-dt", "0.0001", "--video-seconds", "86400", "--seconds", "0"});
    ASSERT_TRUE(cl) << cl.error();
    EXPECT_FLOAT_EQ(*cl->fixedDt, 0.0001f);
    EXPECT_FLOAT_EQ(*cl->videoSeconds, 86400.0f);
    cl = CommandLine::Parse({"--fixed-dt", "1", "--video-seconds", "0"});
    ASSERT_TRUE(cl) << cl.error();
    EXPECT_FLOAT_EQ(*cl->fixedDt, 1.0f);
}

TEST(DecimalTest, OnlyPlainDecimalNumbersAreRead) {
    const std::vector<std::pair<std::string, double>> good = {
        {"0", 0}, {"7", 7}, {"2.5", 2.5}, {".5", 0.5}, {"2.", 2}, {"1e3", 1000}, {"1E-3", 0.001}, {"1e+2", 100},
        {"007", 7}};
    for (const auto& [text, value] : good) {
        const auto d = engine::ParseDecimal(text);
        ASSERT_TRUE(d.has_value()) << text;
        EXPECT_DOUBLE_EQ(*d, value) << text;
    }
    for (const char* bad : {"", " 1", "1 ", "+1", "-1", "0x10", "inf", "nan", "1e", "e3", ".", "1..2", "1e400", "1,5",
                            "\t1", "1e-400"})
        EXPECT_FALSE(engine::ParseDecimal(bad).has_value()) << bad;
    EXPECT_EQ(engine::ParseWholeNumber("9223372036854775807"), INT64_MAX);
    for (const char* bad : {"", "-1", "+1", "1.0", "9223372036854775808", " 1", "0x1"})
        EXPECT_FALSE(engine::ParseWholeNumber(bad).has_value()) << bad;
}
