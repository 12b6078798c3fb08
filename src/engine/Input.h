#pragma once
// Input of one frame: a single pointer (mouse or the first finger), keys and typed text.
// The window (or a script, or a test) feeds events in; behaviours read the state.
// Key names: "A".."Z", "0".."9", "Left", "Right", "Up", "Down", "Space", "Return", "Escape",
// "Backspace", "Tab", "Delete".
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    PointerPhase phase;
    Vec2 position;  // window pixels, origin top-left
};

class Input {
public:
    // Feeding (window backend, scripts, tests).
    void InjectPointer(PointerPhase phase, Vec2 position);
    void InjectKey(std::string_view key, bool down);
    void InjectText(std::string_view utf8);
    // Called by the engine at the end of a frame: "this frame" flags are cleared.
    void EndFrame();

    // Reading.
    Vec2 pointerPosition() const { return pointer_; }
    bool pointerHeld() const { return held_; }
    bool pointerWentDown() const { return wentDown_; }
    bool pointerWentUp() const { return wentUp_; }
    // Pointer events of this frame in order, for the UI's event system.
    const std::vector<PointerEvent>& pointerEvents() const { return events_; }
    bool GetKey(std::string_view key) const { return held_keys_.Contains(key); }
    bool GetKeyDown(std::string_view key) const { return down_keys_.Contains(key); }
    bool GetKeyUp(std::string_view key) const { return up_keys_.Contains(key); }
    // Text typed this frame (UTF-8).
    const std::string& inputString() const { return text_; }

    // Facade over the current engine's input.
    static Input& Current();

private:
    // A handful of key names. A flat list that keeps its room when cleared, so pressing and
    // releasing keys while playing allocates nothing (key names are short strings).
    class KeySet {
    public:
        KeySet() { keys_.reserve(16); }
        bool Contains(std::string_view key) const;
        void Insert(std::string_view key);
        void Erase(std::string_view key);
        void Clear() { keys_.clear(); }

    private:
        std::vector<std::string> keys_;
    };

    Vec2 pointer_;
    bool held_ = false, wentDown_ = false, wentUp_ = false;
    std::vector<PointerEvent> events_;
    KeySet held_keys_, down_keys_, up_keys_;
    std::string text_;
};

}  // namespace engine
