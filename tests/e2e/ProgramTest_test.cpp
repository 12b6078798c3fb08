// Runs the program the way a player or a support script would, and checks exit codes and files.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// status is the exit code, or -1 when there is none: the pipe could not be opened, or a signal
// ended the program.
struct Result {
    int status;
    std::string output;
};

// Runs the game through the shell, which splits args at spaces, so a path with a space in it would
// arrive as two arguments. 2>&1 puts error messages into output as well. Output is read to its end
// before pclose, which then waits for the exit status.
Result RunGame(const std::string& args) {
    const std::string cmd = std::string(RL_GAME_BINARY) + " " + args + " 2>&1";
    Result r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// The process id keeps two test processes apart, and name keeps the tests of one process apart.
// Leftovers are removed first, so the directory starts empty.
fs::path TempDir(const std::string& name) {
    fs::path d = fs::temp_directory_path() / ("rl-e2e-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

}  // namespace

TEST(ProgramTest, HeadlessRunStopsAfterItsFramesAndWritesItsLog) {
    const fs::path dir = TempDir("frames");
    // dir/data is not created here, so the log can exist only if the program makes that directory
    // itself.
    const Result r = RunGame("--headless --data-dir " + (dir / "data").string() + " --frames 30 --fixed-dt 0.02");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(fs::exists(dir / "data" / "redline-lot.log"));
    fs::remove_all(dir);
}

TEST(ProgramTest, SecondsOfRealTimeEndAFrozenRun) {
    const fs::path dir = TempDir("seconds");
    const Result r = RunGame("--headless --data-dir " + dir.string() + " --seconds 1 --fixed-dt 0.05");
    EXPECT_EQ(r.status, 0) << r.output;
    // 1 second at 0.05 seconds a frame is 20 frames.
    EXPECT_NE(r.output.find("ran 20 frames"), std::string::npos) << r.output;
    fs::remove_all(dir);
}

TEST(ProgramTest, BadFlagsPrintTheUsageAndExitWithTwo) {
    // In turn: an unknown flag, a missing value, a value that is no number, and a negative step.
    for (const char* args : {"--bogus", "--frames", "--frames ten", "--fixed-dt -1"}) {
        const Result r = RunGame(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.output.find("usage: redline-lot"), std::string::npos) << args;
    }
    EXPECT_EQ(RunGame("--help").status, 0);
}

TEST(ProgramTest, UnusableDataDirectoryIsAOneLineErrorWithStatusOne) {
    const fs::path dir = TempDir("baddir");
    // A regular file cannot hold a subdirectory, so creating file/sub has to fail.
    std::ofstream(dir / "file") << "x";
    const Result r = RunGame("--headless --frames 1 --data-dir " + (dir / "file" / "sub").string());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    fs::remove_all(dir);
}

TEST(ProgramTest, ScriptErrorsNameTheirLineAndExitWithThree) {
    const fs::path dir = TempDir("script");
    std::ofstream(dir / "bad.txt") << "wait 0.1\n# fine so far\nfly away\n";
    std::ofstream(dir / "ghost.txt") << "wait 0.1\ntap NoSuchObject\n";
    Result r = RunGame("--headless --fixed-dt 0.02 --data-dir " + dir.string() + " --script " + (dir / "bad.txt").string());
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.output.find("bad.txt:3: unknown step 'fly'"), std::string::npos) << r.output;
    r = RunGame("--headless --fixed-dt 0.02 --data-dir " + dir.string() + " --script " + (dir / "ghost.txt").string());
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.output.find("ghost.txt:2: no active object named 'NoSuchObject'"), std::string::npos) << r.output;
    fs::remove_all(dir);
}
