#pragma once
// One point of a trail ribbon: the strip passes through it, facing the camera.
#include "engine/Math.h"

namespace engine {

struct RibbonPoint {
    Vec3 position;
    float width = 1;
    Color color = Color::White();
};

}  // namespace engine
