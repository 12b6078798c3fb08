#pragma once
// Counts of changes to the scenes' structure, for whoever keeps something worked out from it (the
// UI's layout, a button's look): compare the count with the one seen instead of checking again.
//   hierarchy  - a parent, a sibling order, a component added or removed
//   activation - an object's own active flag, an object asked to be destroyed
// The counts only grow, and are shared by all engines of the process: a change anywhere makes
// every watcher look again, which is never wrong, only less lazy.
#include <cstdint>

namespace engine {

class SceneChanges {
public:
    static uint64_t hierarchy() { return hierarchy_; }
    static uint64_t activation() { return activation_; }
    static void HierarchyChanged() { ++hierarchy_; }
    static void ActivationChanged() { ++activation_; }

private:
    inline static uint64_t hierarchy_ = 1;
    inline static uint64_t activation_ = 1;
};

}  // namespace engine
