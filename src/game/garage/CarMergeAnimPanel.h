#pragma once
// The short animation over a slot when two cars merge: both cars' pictures and sparkles, shown for
// `delayToDeactivateObject` seconds. Playing it also feeds the wheel pot.
#include "engine/Behaviour.h"

namespace engine {
class Image;
class ParticleSystem;
class Transform;
}  // namespace engine

class CarMergeAnimPanel : public engine::Behaviour {
public:
    // Set in the scene.
    engine::Image* car1Image = nullptr;
    engine::Image* car2Image = nullptr;
    engine::ParticleSystem* sparkleEffect = nullptr;
    float delayToDeactivateObject = 1.0f;

    CarMergeAnimPanel();

    void PlayCarMergeAnimation(engine::Transform* parentSlotPosition, int car1Id, int car2Id);
    void DeactivateOnAnimComplete();
};
