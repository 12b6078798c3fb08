#pragma once
// Escape (and a phone's back button) closes the top-most open panel or popup, as its own close
// control would: the entries are listed top-most first, and the first one showing is closed.
#include <vector>

#include "engine/Behaviour.h"

namespace engine {
class Button;
class UIView;
}  // namespace engine

namespace content {

class BackCloser : public engine::Behaviour {
public:
    struct Entry {
        engine::UIView* view = nullptr;
        engine::Button* close = nullptr;  // clicked to close; none: the view is hidden
    };
    std::vector<Entry> entries;  // top-most first

    // Closes the top-most showing entry; false when none shows.
    bool CloseTopMost();
    void Update() override;
};

}  // namespace content
