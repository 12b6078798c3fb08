#pragma once
// One piece of the road: a stretch of the centre line between two distances, held as a polyline
// of world points. Segments live in the level generator's pool; when one is placed again its
// points are rewritten in place. A segment may carry custom paths: side-by-side lines across it
// (lanes), each given as offsets (across, up) from the centre line at evenly spaced points from
// the segment's start to its end.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/road/PathSample.h"

namespace engine {

class RoadPath;

class LevelSegment : public Behaviour {
public:
    struct CustomPath {
        std::vector<Vec2> offsets;  // at least one; evenly spaced along the segment
    };
    std::vector<CustomPath> customPaths;

    double startDistance() const { return start_; }
    double endDistance() const { return start_ + length_; }
    double length() const { return length_; }
    // Times this pooled segment has been placed on the road (0 before its first placement).
    int placement() const { return placement_; }
    // Counts the road's segments from its beginning: 0, 1, 2, ...
    long long index() const { return index_; }
    const std::vector<Vec3>& points() const { return points_; }

    // The point `distance` along the road (clamped to this segment).
    void EvaluateDistance(double distance, PathSample& out) const;
    // The nearest point of this segment to `p`; returns its squared distance.
    float Project(Vec3 p, PathSample& out) const;
    // Custom path `i` at a fraction of the whole road (clamped to this segment).
    void EvaluateCustomPath(int i, double percent, PathSample& out) const;

private:
    friend class LevelGenerator;
    friend class RoadPath;
    void FillSample(int piece, float t, PathSample& out) const;

    const RoadPath* path_ = nullptr;
    double start_ = 0;
    double length_ = 0;
    long long index_ = 0;
    int placement_ = 0;
    std::vector<Vec3> points_;
    std::vector<double> along_;  // distance of each point from the segment's start
};

}  // namespace engine
