#pragma once
// Shows a particle system's particles as UI pictures, so effects can sit over panels (the 3D pass
// draws under the whole UI). The source system simulates in a world region of its own, one world
// unit per canvas unit; the view draws every particle at its offset from the source's emitter,
// measured from the view's own centre. Keep the source out of the camera's sight.
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
class ParticleSystem;
}  // namespace engine

namespace content::ui {

class UiParticleView : public engine::Behaviour {
public:
    engine::ParticleSystem* source = nullptr;
    std::shared_ptr<const engine::Sprite> sprite;
    // Colours given to the particles in emission order (confetti), times the particle's colour.
    // Empty: the particle's own colour.
    std::vector<engine::Color> palette;
    // Height of a drawn particle over its width (1: square).
    float aspect = 1.0f;
    int maxShown = 120;

    void LateUpdate() override;
    void OnDisable() override;

private:
    engine::Image* Dot(size_t i);
    std::vector<engine::Image*> dots_;
    size_t shown_ = 0;
};

}  // namespace content::ui
