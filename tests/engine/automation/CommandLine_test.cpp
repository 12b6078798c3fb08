#include <gtest/gtest.h>

#include "engine/automation/CommandLine.h"

using engine::CommandLine;

TEST(CommandLineTest, ReadsEveryFlag) {
    std::string err;
    const auto cl = CommandLine::Parse({"--headless", "--data-dir", "/tmp/x", "--frames", "120", "--seconds", "2.5",
                                        "--fixed-dt", "0.02", "--seed", "7", "--script", "s.txt", "--screenshot",
                                        "a.png", "--ads-available", "no", "--video-seconds", "3"},
                                       err);
    EXPECT_EQ(err, "");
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
        {"--data-dir", ""},   {"--ads-available", "maybe"}, {"headless"}};
    for (const auto& args : bad) {
        std::string err;
        CommandLine::Parse(args, err);
        EXPECT_FALSE(err.empty()) << args[0];
    }
}
