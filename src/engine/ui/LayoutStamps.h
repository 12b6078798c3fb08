#pragma once
// What the UI's layout depends on, as counts of changes: the scenes' hierarchy and activation, and
// the rects' geometry (anchors, pivot, size, a canvas's size). A layout step that saw the same
// stamps last time has nothing new to look at.
#include <cstdint>

#include "engine/SceneChanges.h"

namespace engine {

struct LayoutStamps {
    uint64_t hierarchy = 0;
    uint64_t activation = 0;
    uint64_t geometry = 0;

    static LayoutStamps Now();
    bool operator==(const LayoutStamps&) const = default;
};

}  // namespace engine
