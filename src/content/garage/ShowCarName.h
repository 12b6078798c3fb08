#pragma once
// A label with the catalogue name of the player's best unlocked model, kept current.
#include <cstdint>

#include "engine/Behaviour.h"

namespace engine {
class Text;
}

namespace content {

class ShowCarName : public engine::Behaviour {
public:
    engine::Text* text = nullptr;

    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
    int32_t shown_ = -1;
};

}  // namespace content
