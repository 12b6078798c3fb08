#pragma once
// What the frame loop needs from its surroundings: events in, pictures out. A window or nothing.
#include <memory>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "engine/automation/ScriptRunner.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// A window may still be opening while the game starts.
enum class FrontendState { Opening, Ready, Failed };

class Frontend {
public:
    virtual ~Frontend() = default;
    virtual void Attach(engine::Engine& engine) = 0;
    // Whether there is something to draw on; `wait` waits while it is still opening.
    virtual FrontendState Poll(bool wait) = 0;
    // Why it failed.
    virtual std::string error() const = 0;
    // Feeds the window's events to the engine; false when the player closed the window.
    virtual bool PumpEvents(engine::Engine& engine) = 0;
    // True when a frame was shown (false: no window yet, or minimised, or headless).
    virtual bool Draw(engine::Engine& engine) = 0;
    // Where an object is on the screen, in window pixels.
    virtual std::optional<engine::Vec2> Locate(engine::GameObject* go) = 0;
    // Draws what the game shows now and writes it as a PNG before returning; without a window
    // nothing is written (NoWindow).
    virtual engine::ScreenshotResult Screenshot(const std::string& path) = 0;
};

std::unique_ptr<Frontend> MakeHeadlessFrontend();
// nullptr with the reason in `error` when there is no display; the window itself opens meanwhile
// (Poll).
std::unique_ptr<Frontend> MakeWindowFrontend(std::string& error);
