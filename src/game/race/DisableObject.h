#pragma once
// Carried by every object the track dresser places: grows it in, and after a delay deactivates it
// so that its pool can hand it out again. Objects still standing when the race ends stay.
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class DisableObject : public engine::Behaviour {
public:
    // Set in the scene.
    float delayToDeactivate = 5;
    bool canAnimationOnStart = true;
    float finalScale = 1;
    engine::Vec3 speedBoosterScale{0.25f, 1, 0.34f};

    // Starts the deactivation routine; grows the object in when canAnimationOnStart.
    void PlayAnim();
    // With noAnim: booster scale at once, then the deactivation routine; without: nothing.
    void PlayAnim(bool noAnim);
    void DisableObj();
    void DeactivateObject();

private:
    engine::Routine DeactivateAfterDelay();
};
