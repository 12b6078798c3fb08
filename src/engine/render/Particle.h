#pragma once
// One particle as drawn: a camera-facing square at a world position.
#include "engine/Math.h"

namespace engine {

struct Particle {
    Vec3 position;
    float size = 1;      // world units, edge length
    float rotation = 0;  // degrees, around the view axis
    Color color = Color::White();
};

}  // namespace engine
