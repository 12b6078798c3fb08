// redline-lot: parses the flags, opens the data directory, the log, sound and (unless headless)
// the window, registers the game's scenes and runs the frame loop. The browser's page has its own
// entry (WebMain.cpp): the page's animation frames run the loop there.
#ifndef __EMSCRIPTEN__
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "app/GameRun.h"
#include "engine/automation/CommandLine.h"

using namespace engine;

namespace {

const GameRun::Clock::time_point processStart = GameRun::Clock::now();  // as near the start as the program gets

int Run(const CommandLine& cl) {
    GameRun run(cl, processStart);
    if (const int status = run.Open(); status != 0) return status;
    while (true) {
        if (const std::optional<int> status = run.Step()) return *status;
        // Pace to the target frame rate unless the clock is driven by --fixed-dt headless, or the
        // window is still opening and nothing is shown.
        if (!(cl.headless && cl.fixedDt) && !run.windowOpening())
            std::this_thread::sleep_until(run.frameStart() +
                                          std::chrono::microseconds(1000000 / run.targetFrameRate()));
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const Result<CommandLine> parsed = CommandLine::Parse(args);
    if (!parsed) {
        std::fprintf(stderr, "redline-lot: %s\n%s", parsed.error().c_str(), CommandLine::Usage());
        return 2;
    }
    const CommandLine& cl = *parsed;
    if (cl.headless && cl.screenshot) {
        std::fprintf(stderr, "redline-lot: --screenshot needs a window (leave out --headless)\n%s", CommandLine::Usage());
        return 2;
    }
    if (cl.help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    try {
        return Run(cl);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "redline-lot: %s\n", e.what());
        return 1;
    }
}
#endif
