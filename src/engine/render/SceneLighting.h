#pragma once
// The lit flat-colour material's inputs for a whole frame: one directional light, ambient light and
// linear fog by distance along the view direction.
#include "engine/Math.h"

namespace engine {

struct SceneLighting {
    Vec3 lightDirection = Vec3{0.3f, -1.0f, 0.5f}.Normalized();  // the way the light travels
    Color lightColor{0.85f, 0.85f, 0.8f};
    Color ambientColor{0.4f, 0.42f, 0.48f};
    bool fog = false;
    Color fogColor{0.7f, 0.8f, 0.9f};
    float fogStart = 50;
    float fogEnd = 200;
};

}  // namespace engine
