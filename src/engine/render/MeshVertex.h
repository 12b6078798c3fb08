#pragma once
// A vertex of the lit flat-colour material as the GPU reads it.
#include "engine/Math.h"
#include "engine/render/Bitmap.h"

namespace engine {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Rgba8 color;
};

static_assert(sizeof(MeshVertex) == 28, "the GPU layout expects a packed vertex");

}  // namespace engine
