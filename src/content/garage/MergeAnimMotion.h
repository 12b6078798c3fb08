#pragma once
// The merge animation's own motion: the two cars slide together from the sides, then the panel
// gives a short bump. Runs each time the panel is switched on.
#include "engine/Behaviour.h"

namespace engine {
class Transform;
}

namespace content {

class MergeAnimMotion : public engine::Behaviour {
public:
    engine::Transform* left = nullptr;
    engine::Transform* right = nullptr;
    float spread = 110;    // canvas units each car starts away from the centre
    float seconds = 0.3f;  // the slide

    void OnEnable() override;
};

}  // namespace content
