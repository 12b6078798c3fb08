#pragma once
// Makes a hint or a call-to-action breathe while it is shown: its scale swings between 1 and
// `scale`, or it bobs along `move` (canvas units) and back.
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/tween/ValueTweenHandle.h"

namespace content {

class HintPulse : public engine::Behaviour {
public:
    float scale = 1.08f;
    engine::Vec3 move;  // zero: no bobbing
    float period = 0.6f;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Vec3 baseScale_ = engine::Vec3::One();
    engine::Vec3 basePosition_;
    bool based_ = false;
    engine::ValueTweenHandle<engine::Vec3> tween_;
};

}  // namespace content
