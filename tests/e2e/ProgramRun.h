#pragma once
// Runs the game program as a player or a support script would: the arguments go to it exactly as
// given (no shell), standard output and standard error are read together, and a run that does
// not end within its time limit is killed and reported as such. Temporary files belong in a
// TempDir, which removes everything in it at the end of the test.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

#include "engine/platform/TempDir.h"

namespace e2e {

struct ProgramResult {
    static constexpr int kTimedOut = -1000;
    static constexpr int kNotStarted = -1001;
    // The exit status; minus the signal number when a signal ended it; kTimedOut, kNotStarted.
    int status = kNotStarted;
    std::string output;

    std::string FirstLine() const { return output.substr(0, output.find('\n')); }
};

inline ProgramResult RunProgram(const std::vector<std::string>& args,
                                std::chrono::milliseconds limit = std::chrono::minutes(4),
                                const std::string& binary = RL_GAME_BINARY) {
    ProgramResult r;
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return r;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(out[0]);
        ::close(out[1]);
        return r;
    }
    if (pid == 0) {
        const int null = ::open("/dev/null", O_RDONLY);
        if (null >= 0) ::dup2(null, 0);
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::execv(binary.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out[1]);

    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool timedOut = false;
    char buf[4096];
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{out[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;  // the deadline is checked above
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // end of output: the program has gone
        r.output.append(buf, static_cast<size_t>(n));
    }
    ::close(out[0]);
    int st = 0;
    // The output has ended; the program gets the rest of its time to exit.
    while (!timedOut) {
        const pid_t done = ::waitpid(pid, &st, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) break;
        if (std::chrono::steady_clock::now() >= deadline) timedOut = true;
        else ::usleep(10000);
    }
    if (timedOut) {
        ::kill(pid, SIGKILL);
        while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
        }
    }
    if (timedOut) r.status = ProgramResult::kTimedOut;
    else if (WIFEXITED(st)) r.status = WEXITSTATUS(st);
    else if (WIFSIGNALED(st)) r.status = -WTERMSIG(st);
    return r;
}

}  // namespace e2e
