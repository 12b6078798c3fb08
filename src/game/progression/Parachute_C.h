#pragma once
// A gift parachute that drifts down across the garage for 20 s; tapping it offers a free car for a
// watched video. The component sits on the parachute (inactive until a drop starts).
// Scene set-up: xClampValue (half the width of the band it may appear in), yValue (start height;
// the fall ends at -yValue).
#include "engine/Behaviour.h"
#include "engine/tween/TweenHandle.h"

class Parachute_C : public engine::Behaviour {
public:
    static constexpr float kFallSeconds = 20.0f;
    float xClampValue = 0;
    float yValue = 0;

    void PlayParachuteGiftAnimation();
    void OnRewardVideoAdButtonClicked();

private:
    engine::TweenHandle fall_;
};
