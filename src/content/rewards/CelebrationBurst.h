#pragma once
// A one-shot celebration: plays its particle systems each time its object is switched on and
// switches the object off again when they are done, so the next switch-on plays it anew.
#include <vector>

#include "engine/Behaviour.h"

namespace engine {
class ParticleSystem;
}

namespace content {

class CelebrationBurst : public engine::Behaviour {
public:
    std::vector<engine::ParticleSystem*> effects;
    float seconds = 2.0f;

    void OnEnable() override;
    void Update() override;

private:
    float left_ = 0;
};

}  // namespace content
