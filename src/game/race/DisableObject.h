#pragma once
// Carried by every object the track dresser places: grows it in, and after a delay deactivates it
// so that its pool can hand it out again. Objects still standing when the race ends stay.
// The delay and the growth are counted in Update rather than by a routine and a tween, so that
// placing scenery while racing allocates nothing.
#include "engine/Behaviour.h"
#include "engine/Math.h"

class DisableObject : public engine::Behaviour {
public:
    static constexpr float kGrowSeconds = 0.5f;

    // Set in the scene.
    float delayToDeactivate = 5;
    bool canAnimationOnStart = true;
    float finalScale = 1;
    engine::Vec3 speedBoosterScale{0.25f, 1, 0.34f};

    // Starts the deactivation countdown; grows the object in (linearly, from its present scale
    // to finalScale in kGrowSeconds) when canAnimationOnStart.
    void PlayAnim();
    // With noAnim: booster scale at once, then the deactivation countdown; without: nothing.
    void PlayAnim(bool noAnim);
    void DisableObj();
    void DeactivateObject();

    void Update() override;
    void OnDisable() override;

private:
    void StartCountdown();

    bool counting_ = false;
    float remaining_ = 0;
    bool growing_ = false;
    float grown_ = 0;
    engine::Vec3 growFrom_;
};
