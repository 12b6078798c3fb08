#pragma once
// Plays a script against the running program: before each frame the loop calls Step(), which
// feeds that frame's input as a finger would (a tap is a press and, a frame later, a release;
// a drag presses, moves over several frames and releases; a hold keeps a key down for its
// seconds). Waits and holds count the seconds of the frames the loop says it will run.
#include <functional>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "engine/automation/Script.h"

namespace engine {

class GameObject;
class Input;

// What became of a screenshot.
struct ScreenshotResult {
    enum class Status { Written, NoWindow, Failed };
    Status status = Status::Failed;
    std::string error;  // why it failed
};

class ScriptRunner {
public:
    // Where an object is on the screen, in window pixels; nullopt when it cannot be placed.
    using Locator = std::function<std::optional<Vec2>(GameObject*)>;
    // Writes a screenshot of what the game shows now, before the next step runs.
    using Screenshotter = std::function<ScreenshotResult(const std::string& path)>;

    ScriptRunner(Script script, Locator locator, Screenshotter screenshotter);

    // Feeds the input of the coming frame, which will advance real time by dt.
    void Step(Input& input, float dt);
    bool finished() const { return !failed_ && index_ >= script_.steps.size(); }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }

    static constexpr int kDragMoveFrames = 8;

private:
    bool Locate(const std::string& name, Vec2& out);
    void Fail(const std::string& why);
    void Next();

    Script script_;
    Locator locator_;
    Screenshotter screenshotter_;
    size_t index_ = 0;
    int phase_ = 0;  // progress within the current step
    double waited_ = 0;  // double: tiny steps still add up over a long wait
    Vec2 from_, to_;
    std::string heldKey_;    // pressed by a key step, released before the next frame
    bool noWindowSaid_ = false;  // a headless run says once that it takes no screenshots
    bool failed_ = false;
    std::string error_;
};

}  // namespace engine
