/*
 * Sets up a jump and computes its curve: a straight line with a parabola added in y for each hop.
 * Fewer than one hop counts as one.
 */
#include "engine/tween/JumpTween.h"

#include <algorithm>
#include <cmath>

namespace engine {

JumpTween::JumpTween(Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                     float height, int hops, float duration)
    : Tween(duration, target), get_(std::move(get)), set_(std::move(set)), to_(to), height_(height),
      hops_(std::max(hops, 1)) {}

Vec3 JumpTween::Evaluate(Vec3 from, Vec3 to, float height, int hops, float e) {
    // Lands exactly on the target, without lerp rounding.
    if (e == 1.0f) return to;
    const float s = e * static_cast<float>(std::max(hops, 1));
    const float u = s - std::floor(s);
    Vec3 p = Vec3::Lerp(from, to, e);
    // 4u(1 - u) is 0 at both ends of a hop and 1 in its middle: 2 hops at e = 0.25 give u = 0.5,
    // full height.
    p.y += height * 4 * u * (1 - u);
    return p;
}

}  // namespace engine
