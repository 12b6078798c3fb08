/*
 * Plays a script by injecting input, with one Step call per frame. index_ selects the current
 * step, phase_ and waited_ hold the progress within it, and Next() moves on and resets both. In
 * Step's loop `continue` starts the following step in the same frame, while `return` leaves the
 * rest to later frames. After a failure index_ stays where it is and no further step runs.
 */
#include "engine/automation/ScriptRunner.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"

namespace engine {

ScriptRunner::ScriptRunner(Script script, Locator locator, Screenshotter screenshotter)
    : script_(std::move(script)), locator_(std::move(locator)), screenshotter_(std::move(screenshotter)) {}

void ScriptRunner::Fail(const std::string& why) {
    // Reads the line through index_, so a step must fail before Next() moves on.
    const int line = index_ < script_.steps.size() ? script_.steps[index_].line : 0;
    error_ = script_.fileName + ":" + std::to_string(line) + ": " + why;
    failed_ = true;
}

void ScriptRunner::Next() {
    ++index_;
    phase_ = 0;
    waited_ = 0;
}

bool ScriptRunner::Locate(const std::string& name, Vec2& out) {
    GameObject* go = GameObject::Find(name);
    if (!go) {
        Fail("no active object named '" + name + "'");
        return false;
    }
    // Calling an empty std::function throws, so an unset locator counts as an object without a
    // place.
    std::optional<Vec2> p = locator_ ? locator_(go) : std::nullopt;
    if (!p) {
        Fail("object '" + name + "' has no place on the screen");
        return false;
    }
    out = *p;
    return true;
}

void ScriptRunner::Step(Input& input, float dt) {
    // Done ahead of the loop, so the key also goes up when its step was the last one.
    if (!heldKey_.empty()) {  // a key pressed last frame goes up now
        input.InjectKey(heldKey_, false);
        heldKey_.clear();
    }
    // Steps that finish at once run back to back in the same frame.
    while (!failed_ && index_ < script_.steps.size()) {
        const ScriptStep& s = script_.steps[index_];
        switch (s.kind) {
            case ScriptStep::Kind::Wait:
                // The tolerance absorbs rounding in the summed frame times: fifty frames of 0.02f
                // add up to about 0.99999998, and without it a wait of 1 would take one frame
                // more.
                if (waited_ >= s.seconds - 1e-6) {
                    Next();
                    continue;
                }
                waited_ += dt;
                return;
            case ScriptStep::Kind::Tap:
                if (phase_ == 0) {
                    if (!Locate(s.args[0], from_)) return;
                    input.InjectPointer(PointerPhase::Down, from_);
                    phase_ = 1;
                } else {
                    // Releases at the stored point, so the tap ends where it began even if the
                    // object has moved or gone.
                    input.InjectPointer(PointerPhase::Up, from_);
                    Next();
                }
                return;
            case ScriptStep::Kind::Drag:
                if (phase_ == 0) {
                    // Both ends are located before the press, so a missing second object fails the
                    // script without leaving the pointer down.
                    if (!Locate(s.args[0], from_) || !Locate(s.args[1], to_)) return;
                    input.InjectPointer(PointerPhase::Down, from_);
                } else if (phase_ <= kDragMoveFrames) {
                    // Phases 1 to 8 give t from 1/8 to 1, so the last move already reaches to_.
                    // With the press and the release a drag takes ten frames.
                    const float t = static_cast<float>(phase_) / kDragMoveFrames;
                    input.InjectPointer(PointerPhase::Move, from_ + (to_ - from_) * t);
                } else {
                    input.InjectPointer(PointerPhase::Up, to_);
                    Next();
                    return;
                }
                ++phase_;
                return;
            case ScriptStep::Kind::Key:
                input.InjectKey(s.args[0], true);
                heldKey_ = s.args[0];
                Next();
                return;
            case ScriptStep::Kind::Hold:
                // The press frame falls through to the count below, so its dt is part of the hold.
                // Even a hold of 0 seconds stays down for one frame, as the release is tested on
                // the next call.
                if (phase_ == 0) {
                    input.InjectKey(s.args[0], true);
                    phase_ = 1;
                } else if (waited_ >= s.seconds - 1e-6) {
                    input.InjectKey(s.args[0], false);
                    Next();
                    continue;
                }
                waited_ += dt;
                return;
            case ScriptStep::Kind::Type:
                input.InjectText(s.args[0]);
                Next();
                return;
            case ScriptStep::Kind::Screenshot: {
                ScreenshotResult shot;
                if (screenshotter_) shot = screenshotter_(s.args[0]);
                else shot.status = ScreenshotResult::Status::NoWindow;
                switch (shot.status) {
                    case ScreenshotResult::Status::Written:
                        Log::Info("Script, screenshot written to " + s.args[0]);
                        break;
                    case ScreenshotResult::Status::NoWindow:
                        if (!noWindowSaid_) Log::Info("Script, screenshots need a window: none taken in this run");
                        noWindowSaid_ = true;
                        break;
                    case ScreenshotResult::Status::Failed:
                        Fail("cannot write the screenshot " + s.args[0] + (shot.error.empty() ? "" : ": " + shot.error));
                        return;
                }
                Next();
                continue;
            }
        }
    }
}

}  // namespace engine
