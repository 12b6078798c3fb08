// Runs the program the way a player or a support script would, and checks exit codes, messages
// and files. Bad input of every kind ends with one clear message and the documented status.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/ProgramRun.h"
#include "engine/render/Png.h"

namespace fs = std::filesystem;
using e2e::ProgramResult;
using e2e::RunProgram;

namespace {

// "{dir}" in an argument stands for the test's temporary directory.
std::vector<std::string> WithDir(std::vector<std::string> args, const std::string& dir) {
    for (std::string& a : args)
        for (size_t at; (at = a.find("{dir}")) != std::string::npos;) a.replace(at, 5, dir);
    return args;
}

std::string Joined(const std::vector<std::string>& args) {
    std::string out;
    for (const std::string& a : args) out += (out.empty() ? "'" : " '") + a + "'";
    return out;
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

bool HasDisplay() { return std::getenv("DISPLAY") != nullptr; }

}  // namespace

TEST(ProgramTest, HeadlessRunStopsAfterItsFramesAndWritesItsLog) {
    TempDir dir;
    const ProgramResult r = RunProgram({"--headless", "--data-dir", dir.File("data"), "--frames", "30", "--fixed-dt", "0.02"});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("ran 30 frames"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::exists(dir.File("data/redline-lot.log")));
}

// --seconds is wall-clock time: a headless --fixed-dt run is not paced, so two seconds of it run
// many frames of a whole game second each (counting game time would stop after the second).
TEST(ProgramTest, SecondsCountWallClockTime) {
    TempDir dir;
    const auto started = std::chrono::steady_clock::now();
    const ProgramResult r = RunProgram({"--headless", "--data-dir", dir.Path(), "--seconds", "2", "--fixed-dt", "1"});
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string ran = "redline-lot, ran ";
    const size_t at = r.output.find(ran);
    ASSERT_NE(at, std::string::npos) << r.output;
    EXPECT_GT(std::atoi(r.output.c_str() + at + ran.size()), 2) << r.output;
    EXPECT_GE(took, 2.0);
}

// Every bad command line ends at once with its status and a first line that says what is wrong.
TEST(ProgramTest, BadCommandLinesEndWithTheirStatusAndMessage) {
    TempDir dir;
    TempDir::Write(dir.File("file"), "x");
    fs::create_directories(dir.File("scripts"));
    TempDir::Write(dir.File("crcr.txt"), "wait 0\r\r\n\r\r\nfly\r\r\n");
    TempDir::Write(dir.File("badkey.txt"), "# keys\nkey Return\nkey NotAKey\n");
    TempDir::Write(dir.File("hexwait.txt"), "wait 0x10\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string firstLine;
    };
    const std::string data = "{dir}/data";
    const std::vector<Case> cases = {
        {{"--bogus"}, 2, "redline-lot: unknown option '--bogus'"},
        {{"headless"}, 2, "redline-lot: unknown option 'headless'"},
        {{"--frames"}, 2, "redline-lot: --frames needs a value"},
        {{"--frames", "ten"}, 2, "redline-lot: --frames needs a whole number of frames, not 'ten'"},
        {{"--frames", "-1"}, 2, "redline-lot: --frames needs a whole number of frames, not '-1'"},
        {{"--seconds", "0x10"}, 2, "redline-lot: --seconds needs a number of seconds 0 or more, not '0x10'"},
        {{"--seconds", " 1"}, 2, "redline-lot: --seconds needs a number of seconds 0 or more, not ' 1'"},
        {{"--seconds", "1 "}, 2, "redline-lot: --seconds needs a number of seconds 0 or more, not '1 '"},
        {{"--seconds", "inf"}, 2, "redline-lot: --seconds needs a number of seconds 0 or more, not 'inf'"},
        {{"--fixed-dt", "1e-300", "--seconds", "1"}, 2,
         "redline-lot: --fixed-dt needs a number of seconds from 0.0001 to 1, not '1e-300'"},
        {{"--fixed-dt", "0"}, 2, "redline-lot: --fixed-dt needs a number of seconds from 0.0001 to 1, not '0'"},
        {{"--fixed-dt", "-1"}, 2, "redline-lot: --fixed-dt needs a number of seconds from 0.0001 to 1, not '-1'"},
        {{"--fixed-dt", "1.5"}, 2, "redline-lot: --fixed-dt needs a number of seconds from 0.0001 to 1, not '1.5'"},
        {{"--video-seconds", "1e10"}, 2,
         "redline-lot: --video-seconds needs a number of seconds from 0 to 86400, not '1e10'"},
        {{"--seed", "1.5"}, 2, "redline-lot: --seed needs a whole number, not '1.5'"},
        {{"--seed", "99999999999999999999"}, 2, "redline-lot: --seed needs a whole number, not '99999999999999999999'"},
        {{"--ads-available", "maybe"}, 2, "redline-lot: --ads-available needs yes or no, not 'maybe'"},
        {{"--data-dir", ""}, 2, "redline-lot: --data-dir needs a directory"},
        {{"--headless", "--screenshot", "{dir}/x.png"}, 2, "redline-lot: --screenshot needs a window (leave out --headless)"},
        {{"--headless", "--frames", "1", "--data-dir", "{dir}/file/sub"}, 1,
         "redline-lot: cannot create the data directory {dir}/file/sub: Not a directory"},
        {{"--headless", "--data-dir", data, "--script", "{dir}/scripts"}, 3,
         "redline-lot: {dir}/scripts: is a directory, not a script"},
        {{"--headless", "--data-dir", data, "--script", "{dir}/none.txt"}, 3,
         "redline-lot: {dir}/none.txt: cannot read the script: No such file or directory"},
        {{"--headless", "--data-dir", data, "--script", "{dir}/crcr.txt"}, 3, "redline-lot: {dir}/crcr.txt:3: unknown step 'fly'"},
        {{"--headless", "--data-dir", data, "--script", "{dir}/badkey.txt"}, 3,
         "redline-lot: {dir}/badkey.txt:3: unknown key 'NotAKey' (A..Z, 0..9, Left, Right, Up, Down, Space, Return, "
         "Escape, Backspace, Tab, Delete)"},
        {{"--headless", "--data-dir", data, "--script", "{dir}/hexwait.txt"}, 3,
         "redline-lot: {dir}/hexwait.txt:1: wait needs a number of seconds from 0 to 86400, not '0x10'"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> args = WithDir(c.args, dir.Path());
        const ProgramResult r = RunProgram(args, std::chrono::seconds(60));
        EXPECT_EQ(r.status, c.status) << Joined(args) << "\n" << r.output;
        EXPECT_EQ(r.FirstLine(), WithDir({c.firstLine}, dir.Path())[0]) << Joined(args);
        if (c.status == 2) {
            EXPECT_NE(r.output.find("usage: redline-lot"), std::string::npos) << Joined(args);
        }
    }
    const ProgramResult help = RunProgram({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.FirstLine(), "usage: redline-lot [options]");
}

TEST(ProgramTest, ScriptErrorsAtRunTimeNameTheirLineAndExitWithThree) {
    TempDir dir;
    TempDir::Write(dir.File("ghost.txt"), "wait 0.1\n\f\n \v \r\ntap NoSuchObject\n");
    const ProgramResult r = RunProgram({"--headless", "--fixed-dt", "0.02", "--data-dir", dir.File("data"), "--script",
                                        dir.File("ghost.txt")});
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.output.find("ghost.txt:4: no active object named 'NoSuchObject'"), std::string::npos) << r.output;
}

// Headless, a screenshot step is no error: the run says once that it takes none and claims nothing.
TEST(ProgramTest, HeadlessScriptSaysOnceThatScreenshotsNeedAWindow) {
    TempDir dir;
    TempDir::Write(dir.File("shots.txt"),
                   "screenshot " + dir.File("a.png") + "\nwait 0.1\nscreenshot /nonexistent/dir/b.png\n");
    const ProgramResult r = RunProgram({"--headless", "--fixed-dt", "0.02", "--data-dir", dir.File("data"), "--script",
                                        dir.File("shots.txt")});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(Count(r.output, "screenshots need a window"), 1u) << r.output;
    EXPECT_EQ(r.output.find("screenshot written"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir.File("a.png")));
}

// In a window a screenshot step is written before the next step runs, so it exists even when the
// next step fails; one that cannot be written stops the run at its line.
TEST(ProgramTest, WindowScriptScreenshotsAreWrittenAtOnceOrStopTheRun) {
    if (!HasDisplay()) GTEST_SKIP() << "no display";
    TempDir dir;
    const std::string shot = dir.File("before.png");
    TempDir::Write(dir.File("then-fail.txt"), "wait 0.2\nscreenshot " + shot + "\ntap NoSuchObject\n");
    ProgramResult r = RunProgram({"--fixed-dt", "0.02", "--data-dir", dir.File("data"), "--script", dir.File("then-fail.txt")});
    EXPECT_EQ(r.status, 3) << r.output;
    EXPECT_NE(r.output.find("then-fail.txt:3: no active object named 'NoSuchObject'"), std::string::npos) << r.output;
    const auto png = engine::Png::Read(shot);
    ASSERT_TRUE(png.has_value()) << r.output;
    EXPECT_GT(png->width(), 0);

    for (const std::string& bad : {std::string("/nonexistent/dir/x.png"), dir.Path()}) {
        TempDir::Write(dir.File("bad-shot.txt"), "wait 0.1\nscreenshot " + bad + "\nwait 0.1\n");
        r = RunProgram({"--fixed-dt", "0.02", "--data-dir", dir.File("data"), "--script", dir.File("bad-shot.txt")});
        EXPECT_EQ(r.status, 3) << bad << "\n" << r.output;
        EXPECT_NE(r.output.find("bad-shot.txt:2: cannot write the screenshot " + bad), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("screenshot written"), std::string::npos) << r.output;
    }
}

TEST(ProgramTest, ScreenshotFlagThatCannotBeWrittenExitsWithOne) {
    if (!HasDisplay()) GTEST_SKIP() << "no display";
    TempDir dir;
    for (const std::string& bad : {std::string("/nonexistent/dir/x.png"), dir.Path()}) {
        const ProgramResult r =
            RunProgram({"--fixed-dt", "0.02", "--frames", "3", "--data-dir", dir.File("data"), "--screenshot", bad});
        EXPECT_EQ(r.status, 1) << bad << "\n" << r.output;
        EXPECT_NE(r.output.find("redline-lot: cannot write the screenshot " + bad), std::string::npos) << r.output;
    }
    const ProgramResult ok =
        RunProgram({"--fixed-dt", "0.02", "--frames", "3", "--data-dir", dir.File("data"), "--screenshot", dir.File("ok.png")});
    EXPECT_EQ(ok.status, 0) << ok.output;
    EXPECT_TRUE(engine::Png::Read(dir.File("ok.png")).has_value());
}

// The window opens while the boot scene loads the garage: the garage's first frame is the first
// one shown after the window is there, and it shows the started garage (the frame in which the
// scene was only built is not shown). A run that ends before that still ends cleanly.
TEST(ProgramTest, WindowRunShowsTheGarageOnceTheWindowIsOpen) {
    if (!HasDisplay()) GTEST_SKIP() << "no display";
    TempDir dir;
    fs::create_directories(dir.File("data"));
    fs::copy_file(fs::path(RL_TEST_DATA_DIR) / "savefiles" / "in-progress.bin", dir.File("data/playerData.bin"));
    ProgramResult r =
        RunProgram({"--data-dir", dir.File("data"), "--frames", "7", "--screenshot", dir.File("garage.png")});
    ASSERT_EQ(r.status, 0) << r.output;
    const size_t ready = r.output.find("redline-lot, window ready after ");
    const size_t garage = r.output.find("redline-lot, first frame of MainMenu after ");
    ASSERT_NE(ready, std::string::npos) << r.output;
    ASSERT_NE(garage, std::string::npos) << r.output;
    EXPECT_LT(ready, garage) << r.output;
    const size_t started = r.output.find("MainMenuManager, PlayerSessionNumber");  // the garage's start
    ASSERT_NE(started, std::string::npos) << r.output;
    EXPECT_LT(started, garage) << r.output;
    EXPECT_EQ(Count(r.output, "first frame of MainMenu"), 1u) << r.output;
    EXPECT_TRUE(engine::Png::Read(dir.File("garage.png")).has_value());

    for (const char* frames : {"1", "2", "6"}) {  // the garage is built in frame 6, started in 7
        r = RunProgram({"--data-dir", dir.File("data"), "--frames", frames});
        EXPECT_EQ(r.status, 0) << frames << "\n" << r.output;
        EXPECT_NE(r.output.find("ran " + std::string(frames) + " frames"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("first frame of MainMenu"), std::string::npos) << r.output;
    }
}

// Without a display the run ends at once, before the game starts (the save is not touched).
TEST(ProgramTest, WindowRunWithoutADisplayExitsWithOneBeforeTheGameStarts) {
    TempDir dir;
    ::setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    const ProgramResult r = RunProgram({"--data-dir", dir.File("data"), "--frames", "30"});
    ::unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("redline-lot: cannot open a window"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir.File("data/playerData.bin"))) << r.output;
}
