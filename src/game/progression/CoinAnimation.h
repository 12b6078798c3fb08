#pragma once
// A coin or gem icon flying from where a reward was won to a counter. On arrival it goes back to
// its pool, plays the reward sound and, when asked, makes the garage's counter pulse.
#include "engine/Behaviour.h"

namespace engine {
class Transform;
}

class CoinAnimation : public engine::Behaviour {
public:
    static constexpr float kFlightSeconds = 0.5f;

    bool isGemsReward = false;
    bool shouldPlayEffect = true;

    // Flies to where `coinsEndPosition` is now (a moving target is not followed).
    void PlayAnimation(engine::Transform* coinsEndPosition, bool isGemsReward, bool shouldPlayEffect);
    void OnAnimationCompleted();
};
