// Start-up: the game as a process, from its start until it reports its first drawn garage frame
// (the log line "first frame of MainMenu"; the loading screen of the boot scene comes first), run
// as a returning player (a save whose tutorial is done: a first launch opens the race instead),
// headless and in a window, with the game's art cache warm and empty. The window run paces its
// frames at 60 a second as a player sees them. The wall clock is measured from spawning the
// process; the whole process's processor time is a counter. Window runs need a display and are
// skipped without one.
//
// For scale, the bare window: this program run again as a child that only opens an SDL2 window
// with a GL ES 3.0 context as the game asks for it (depth, one sample), clears it, shows it
// and says so. What the GL driver alone costs before any frame, the floor of the game's figure.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "WindowCost.h"

extern char** environ;

namespace {

constexpr const char* kBareChild = "RL_STARTUP_BENCH_BARE_WINDOW";

// The child: runs before the benchmark's main and never returns.
[[maybe_unused]] const bool bareChild = [] {
    if (!std::getenv(kBareChild)) return false;
    int status = 1;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
        engine::Window::SetGlAttributes();
        SDL_Window* w = SDL_CreateWindow("bare",
                                         SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED,
                                         540,
                                         960,
                                         SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
        SDL_GLContext ctx = w ? SDL_GL_CreateContext(w) : nullptr;
        if (ctx) {
            glClearColor(0.2f, 0.3f, 0.5f, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            SDL_GL_SwapWindow(w);
            std::fputs("first frame of MainMenu (bare window)\n", stderr);
            status = 0;
        }
    }
    std::_Exit(status);
}();

namespace fs = std::filesystem;

constexpr int kFrames = 7;  // the garage is built in frame 6 and first drawn, started, in frame 7

struct Run {
    double wall = 0, cpu = 0;
    int status = -1;
};

Run Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&files, out[1], 2);
    posix_spawn_file_actions_addclose(&files, out[0]);
    Run r;
    pid_t pid = 0;
    const auto t0 = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
    close(out[1]);
    if (spawned == 0) {
        std::string seen;
        char buf[4096];
        for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) {
            seen.append(buf, static_cast<size_t>(n));
            if (r.wall == 0 && seen.find("first frame of MainMenu") != std::string::npos)
                r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        }
        rusage u{};
        wait4(pid, &r.status, 0, &u);
        const auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
        r.cpu = s(u.ru_utime) + s(u.ru_stime);
    }
    posix_spawn_file_actions_destroy(&files);
    close(out[0]);
    return r;
}

void Startup(benchmark::State& state, bool window, bool warm) {
    if (window && !bench::HasDisplay(state)) return;
    const fs::path base = fs::temp_directory_path() / ("rl-startup-bench-" + std::to_string(::getpid()));
    const fs::path cache = base / "cache", data = base / "data";
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("XDG_CACHE_HOME=", 0) != 0) env.emplace_back(*e);
    env.push_back("XDG_CACHE_HOME=" + cache.string());
    env.push_back("SDL_AUDIODRIVER=dummy");
    std::vector<std::string> args = {RL_GAME_BINARY, "--data-dir", data.string(), "--frames",
                                     std::to_string(kFrames), "--seed", "1"};
    if (!window) args.insert(args.end(), {"--headless", "--fixed-dt", "0.016"});
    std::error_code ec;
    fs::remove_all(base, ec);
    if (warm) {  // fills the cache
        fs::create_directories(data, ec);
        fs::copy_file(RL_RETURNING_SAVE, data / "playerData.bin", ec);
        Spawn(args, env);
    }
    double cpu = 0;
    for (auto _ : state) {
        fs::remove_all(data, ec);
        fs::create_directories(data, ec);
        fs::copy_file(RL_RETURNING_SAVE, data / "playerData.bin", ec);
        if (!warm) fs::remove_all(cache / "redline-lot", ec);  // the driver's shader cache stays
        const Run r = Spawn(args, env);
        if (!WIFEXITED(r.status) || WEXITSTATUS(r.status) != 0 || r.wall == 0) {
            state.SkipWithError("the game did not reach the garage");
            break;
        }
        state.SetIterationTime(r.wall);
        cpu += r.cpu;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000 / static_cast<double>(std::max<int64_t>(1, state.iterations())));
    fs::remove_all(base, ec);
}

void BM_Startup_BareWindow(benchmark::State& state) {
    if (!bench::HasDisplay(state)) return;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(kBareChild) + "=1");
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    double cpu = 0;
    for (auto _ : state) {
        const Run r = Spawn({self}, env);
        if (!WIFEXITED(r.status) || WEXITSTATUS(r.status) != 0 || r.wall == 0) {
            state.SkipWithError("the bare window did not open");
            break;
        }
        state.SetIterationTime(r.wall);
        cpu += r.cpu;
    }
    state.counters["cpu_ms"] =
        benchmark::Counter(cpu * 1000 / static_cast<double>(std::max<int64_t>(1, state.iterations())));
}

void BM_Startup_Headless_WarmCache(benchmark::State& s) { Startup(s, false, true); }
void BM_Startup_Headless_EmptyCache(benchmark::State& s) { Startup(s, false, false); }
void BM_Startup_Window_WarmCache(benchmark::State& s) { Startup(s, true, true); }
void BM_Startup_Window_EmptyCache(benchmark::State& s) { Startup(s, true, false); }

}  // namespace

BENCHMARK(BM_Startup_Headless_WarmCache)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Startup_Headless_EmptyCache)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Startup_Window_WarmCache)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Startup_Window_EmptyCache)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Startup_BareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
