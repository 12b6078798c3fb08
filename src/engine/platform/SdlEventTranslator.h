#pragma once
// Turns SDL events into WindowEvents: one pointer model for mouse and touch (SDL's mouse events
// made up from touches, and touches made up from the mouse, are dropped so nothing arrives twice),
// key names, text, and the app's background/foreground changes as a paired Minimized/Restored.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/platform/WindowEvent.h"

union SDL_Event;

namespace engine {

class SdlEventTranslator {
public:
    // Appends what `e` means to `out`; windowWidth/Height scale touch positions (SDL gives 0..1).
    void Translate(const SDL_Event& e, int windowWidth, int windowHeight, std::vector<WindowEvent>& out);
    bool minimized() const { return minimized_; }
    size_t fingersDown() const { return fingers_.size(); }

private:
    int FingerDown(int64_t fingerId);
    void Minimize(std::vector<WindowEvent>& out);
    void Restore(std::vector<WindowEvent>& out);

    std::map<int64_t, int> fingers_;  // SDL finger id -> our pointer id
    bool minimized_ = false;
};

}  // namespace engine
