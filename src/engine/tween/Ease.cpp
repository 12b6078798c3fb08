/*
 * Turns tween progress into eased progress. EvaluateEase settles the two ends first, then picks a
 * formula; the quadratic, bounce and flash curves are helpers because several eases share them.
 * Overshoot matters to the Back and Flash eases, period to the Flash ones alone.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/Math.h"

namespace engine {
namespace {

// Four parabolas that meet at height 1. The first reaches it at t = 1 / d, because n is d squared;
// the second dips to 0.75 at 1.5 / d and is back at 1 by 2 / d.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InQuad(float t) { return t * t; }
float OutQuad(float t) { return t * (2 - t); }
float InOutQuad(float t) { return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }

float FlashRun(Ease ease, float u) {
    switch (ease) {
        case Ease::InFlash: return InQuad(u);
        case Ease::OutFlash: return OutQuad(u);
        case Ease::InOutFlash: return InOutQuad(u);
        default: return u;
    }
}

float Flash(Ease ease, float t, float overshoot, float period) {
    const int runs = std::max(1, static_cast<int>(std::floor(overshoot)));
    const float scaled = t * static_cast<float>(runs);
    // At t = 1 scaled equals runs, so run is held at the last one and u becomes 1 instead of
    // starting another run. With 2 runs that last one plays backwards and ends on 0.
    const int run = std::min(static_cast<int>(scaled), runs - 1);
    const float u = scaled - static_cast<float>(run);
    // Odd runs play the even ones backwards in time: start <- end.
    float v = (run % 2 == 0) ? FlashRun(ease, u) : FlashRun(ease, 1 - u);
    const float p = std::clamp(period, -1.0f, 1.0f);
    // A period of 0.5 at t = 0.5 moves v a quarter of the way to 1. A period of -0.5 halves v near
    // the start, and the effect is gone by t = 1.
    if (p > 0) v += (1 - v) * p * t;
    else if (p < 0) v *= 1 + p * (1 - t);
    return v;
}

}  // namespace

float EvaluateEase(Ease ease, float t, float overshoot, float period) {
    if (t <= 0) return 0;
    const bool flash = ease == Ease::Flash || ease == Ease::InFlash || ease == Ease::OutFlash || ease == Ease::InOutFlash;
    if (t >= 1) {
        // Flash eases still go through their formula at the end, since an even number of runs
        // finishes on 0.
        if (!flash) return 1;
        t = 1;
    }
    const float s = overshoot;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return 0.5f * (1 - std::cos(kPi * t));
        case Ease::InQuad: return InQuad(t);
        case Ease::OutQuad: return OutQuad(t);
        case Ease::InOutQuad: return InOutQuad(t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            const float u = 2 * t - 2;
            return 0.5f * u * u * u + 1;
        }
        // Negative while t is below s / (s + 1), about 0.63 with the default overshoot, which
        // pulls the value back before it sets off.
        case Ease::InBack: return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            const float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            const float k = s * 1.525f;
            float u = t * 2;
            if (u < 1) return 0.5f * (u * u * ((k + 1) * u - k));
            u -= 2;
            return 0.5f * (u * u * ((k + 1) * u + k) + 2);
        }
        // The out curve mirrored in both time and value.
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? 0.5f * (1 - OutBounce(1 - 2 * t)) : 0.5f * OutBounce(2 * t - 1) + 0.5f;
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash: return Flash(ease, t, overshoot, period);
    }
    return t;
}

}  // namespace engine
