#pragma once
// The scene's light and fog; the drawing pass uses the first active one.
#include "engine/Behaviour.h"
#include "engine/render/SceneLighting.h"

namespace engine {

class Environment : public Behaviour {
public:
    SceneLighting lighting;
};

}  // namespace engine
