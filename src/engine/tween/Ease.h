#pragma once
// Easing curves for tweens: each maps progress t in [0, 1] to an eased progress, 0 at t = 0 and
// 1 at t = 1 (Back overshoots on the way; a Flash with an even number of flashes ends back at 0).
namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    // Runs between the start and end value `overshoot` times (the whole number of it, at least
    // once); odd counts end on the end value, even counts back on the start. Each run is linear
    // (Flash) or quadratic (In/Out/InOutFlash). `period` in [-1, 1] fades the runs back towards
    // the end value over time (> 0) or deepens them (< 0); 0 leaves them whole.
    Flash, InFlash, OutFlash, InOutFlash,
};

// Overshoot of the Back eases when none is given; for the Flash eases it counts one run, so a
// flash ease left at its defaults goes once from start to end.
inline constexpr float kDefaultEaseOvershoot = 1.70158f;

float EvaluateEase(Ease ease, float t, float overshoot = kDefaultEaseOvershoot, float period = 0.0f);

}  // namespace engine
