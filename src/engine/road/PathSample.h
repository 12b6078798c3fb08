#pragma once
// One point of the road's path: where it is, which way the road runs there, and how far along.
#include "engine/Math.h"

namespace engine {

class LevelSegment;

struct PathSample {
    Vec3 position;
    Vec3 direction = Vec3::Forward();  // along the road, unit
    Vec3 right = Vec3::Right();        // across the road, unit
    Vec3 up = Vec3::Up();
    double distance = 0;  // world units along the road from where it began
    double percent = 0;   // distance as a fraction of the road that existed when the race began
    LevelSegment* segment = nullptr;

    // Lerps position and distances, and blends the directions, towards `to` by t (0..1).
    static void Lerp(const PathSample& from, const PathSample& to, double t, PathSample& out);
};

// How a runner stands on its sample: shifted across (x) and up (y) the road, turned to face
// along it (plus a fixed turn), or keeping its own rotation.
struct MotionSettings {
    Vec2 offset;
    Vec3 rotationOffset;  // Euler degrees, after facing along the road
    bool applyRotation = true;
};

}  // namespace engine
