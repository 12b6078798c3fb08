#pragma once
// Text in the world at its object's place, turned to face the camera (name tags over cars).
#include <string>

#include "engine/Behaviour.h"
#include "engine/render/TextStyle.h"

namespace engine {

class TextLabel3D : public Behaviour {
public:
    std::string text;
    float height = 1.0f;  // world units of one line
    TextStyle style;
};

}  // namespace engine
