#pragma once
// Plays a script against the running program: before each frame the loop calls Step(), which
// feeds that frame's input as a finger would (a tap is a press and, a frame later, a release;
// a drag presses, moves over several frames and releases).
#include <functional>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "engine/automation/Script.h"

namespace engine {

class GameObject;
class Input;

class ScriptRunner {
public:
    // Where an object is on the screen, in window pixels; nullopt when it cannot be placed.
    using Locator = std::function<std::optional<Vec2>(GameObject*)>;
    // Writes a screenshot; returns an error text, empty on success.
    using Screenshotter = std::function<std::string(const std::string& path)>;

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
    float waited_ = 0;
    Vec2 from_, to_;
    std::string heldKey_;
    bool failed_ = false;
    std::string error_;
};

}  // namespace engine
