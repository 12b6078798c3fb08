#pragma once
// One run of the game, frame by frame: what main() opens from the flags, the frame the loop runs
// and what the run leaves when it ends. A desktop loop calls Step until it returns a status and
// paces itself; a browser calls it from the page's animation frames.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/Frontend.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/automation/CommandLine.h"
#include "engine/automation/Script.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/platform/InstanceLock.h"

class GameRun {
public:
    using Clock = std::chrono::steady_clock;

    // `processStart` is as near the start of the process as the program gets (start-up lines).
    GameRun(const engine::CommandLine& cl, Clock::time_point processStart);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Opens the data directory, the log, sound and the window (unless headless), registers the
    // scenes and loads the first. 0 when the game runs; otherwise the exit status, the reason
    // printed.
    int Open();
    // One pass of the loop: the run's limits, the window's events, the script's input, a frame and
    // its drawing. Empty while the game goes on; the exit status once it has ended.
    std::optional<int> Step();
    // When the frame that the last Step ran began (the loop paces from it).
    Clock::time_point frameStart() const { return frameStart_; }
    int targetFrameRate() const;
    // While the window is still opening nothing is shown, and the loop does not pace the frames.
    bool windowOpening() const { return windowOpening_; }

    // Where an object (a name or a path of names) is in window pixels, when it is active and shown.
    std::optional<engine::Vec2> Locate(const std::string& nameOrPath) const;
    engine::Engine* engine() const { return engine_.get(); }
    Frontend* frontend() const { return frontend_.get(); }

private:
    // The run ends: its frame count and the --screenshot. The exit status.
    int Finish();
    std::string MsSinceStart() const;

    const engine::CommandLine cl_;
    const Clock::time_point processStart_;
    engine::InstanceLock instanceLock_;
    std::unique_ptr<engine::Audio> audio_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<Frontend> frontend_;
    std::unique_ptr<engine::ScriptRunner> runner_;
    bool endWithScript_ = false;
    Clock::time_point start_{};
    Clock::time_point last_{};
    Clock::time_point frameStart_{};
    int64_t frames_ = 0;
    std::string lastScene_;
    bool windowOpening_ = false;
    bool windowReady_ = false;
};
