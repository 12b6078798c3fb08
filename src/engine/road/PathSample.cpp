/*
 * Blends two path samples into a third. Positions and distances mix linearly, while the three axes
 * are normalized again because a straight lerp between unit vectors comes out shorter than one.
 */
#include "engine/road/PathSample.h"

namespace engine {

void PathSample::Lerp(const PathSample& from, const PathSample& to, double t, PathSample& out) {
    const float f = static_cast<float>(t);
    out.position = Vec3::Lerp(from.position, to.position, f);
    out.direction = Vec3::Lerp(from.direction, to.direction, f).Normalized();
    out.right = Vec3::Lerp(from.right, to.right, f).Normalized();
    out.up = Vec3::Lerp(from.up, to.up, f).Normalized();
    out.distance = from.distance + (to.distance - from.distance) * t;
    out.percent = from.percent + (to.percent - from.percent) * t;
    // A segment cannot be blended, so it switches halfway: t = 0.5 already gives the segment of
    // `to`.
    out.segment = t < 0.5 ? from.segment : to.segment;
}

}  // namespace engine
