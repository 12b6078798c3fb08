// The save store as the running program uses it: one game per data directory.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/state/SaveFile.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Starts the game headless in the background; returns its process id.
pid_t Start(const fs::path& dir, const std::string& seconds) {
    // fork returns 0 in the child. The parent gets the child's id, or -1 if no process was made,
    // which the test checks before it goes on.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Keeps the background game's output from mixing with the test's own.
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        ::execl(RL_GAME_BINARY, RL_GAME_BINARY, "--headless", "--seconds", seconds.c_str(), "--data-dir",
                dir.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// Blocks until the process has ended, and reaps it. 127 is what the child in Start exits with when
// execl fails; -1 means that waitpid failed or a signal ended the game.
int Wait(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct ProgramRun {
    int code;
    std::string output;
};

// Runs five frames, waits for the program to end and returns its exit code with stdout and stderr
// in one text.
ProgramRun RunToEnd(const fs::path& dir) {
    const std::string cmd = std::string(RL_GAME_BINARY) + " --headless --fixed-dt 0.02 --frames 5 --data-dir " +
                            dir.string() + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    std::string out;
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    const int st = ::pclose(p);
    return {WIFEXITED(st) ? WEXITSTATUS(st) : -1, out};
}

}  // namespace

TEST(SaveStoreTest, ASecondCopyOnTheSameDataDirectoryIsRefusedWhileTheFirstKeepsSaving) {
    const fs::path dir = fs::temp_directory_path() / ("rl-lock-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // Three seconds, because the first copy must still be running when the second is tried, and
    // the wait below may use up to two of them.
    const pid_t first = Start(dir, "3");
    ASSERT_GT(first, 0);
    // The save file appearing shows that the first copy is past its start-up. The deadline keeps a
    // copy that failed to start from hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!fs::exists(dir / "playerData.bin") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(dir / "playerData.bin"));

    const ProgramRun second = RunToEnd(dir);
    EXPECT_EQ(second.code, 1);
    // The whole output is compared, so the refusal must be the only thing printed.
    EXPECT_EQ(second.output, "redline-lot: another copy of the game is already running on the data directory " +
                                 dir.string() + "\n");

    EXPECT_EQ(Wait(first), 0);
    // Read after the first copy has ended, so that its last log lines are included.
    const std::string log = Read(dir / "redline-lot.log");
    EXPECT_EQ(log.find("cannot save"), std::string::npos) << log;
    EXPECT_EQ(log.find("Player Session Number : 2"), std::string::npos) << "the second copy ran";
    SaveFile file((dir / "playerData.bin").string());
    const LoadOutcome stored = file.Load();
    ASSERT_EQ(stored.status, LoadOutcome::Status::Loaded);
    // Session 1 belongs to the first copy; a stored 2 would mean that the refused copy had counted
    // a session too.
    EXPECT_EQ(stored.records.playerData.playerSessionNumber, 1);

    // Once the first has ended, the directory is free again.
    const ProgramRun third = RunToEnd(dir);
    EXPECT_EQ(third.code, 0) << third.output;
    EXPECT_NE(Read(dir / "redline-lot.log").find("Player Session Number : 2"), std::string::npos);
    fs::remove_all(dir);
}
