#pragma once
// A vertex of the textured, coloured triangles of the 2D layer, particles, trails and labels.
#include <cstdint>

#include "engine/Math.h"
#include "engine/render/Bitmap.h"

namespace engine {

struct SpriteVertex {
    Vec3 position;
    Vec2 uv;
    Rgba8 color;
};

static_assert(sizeof(SpriteVertex) == 24, "the GPU layout expects a packed vertex");

}  // namespace engine
