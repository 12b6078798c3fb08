#pragma once
// The road's path: the placed segments in order along the road, oldest first. Distances run from
// where the road began; fractions are distances divided by `referenceLength`, the length of the
// road when the race began, so a fraction names the same place while the road grows at its front
// and is retired at its back. Queries outside the road that exists clamp to its ends.
#include <cstddef>
#include <vector>

#include "engine/road/PathSample.h"

namespace engine {

class LevelSegment;

class RoadPath {
public:
    double referenceLength = 1;

    bool empty() const { return count_ == 0; }
    int segmentCount() const { return static_cast<int>(count_); }
    // Segment i counted from the oldest placed one.
    LevelSegment* segment(int i) const { return ring_[(head_ + static_cast<size_t>(i)) % ring_.size()]; }
    double startDistance() const;
    double endDistance() const;

    double DistanceToPercent(double distance) const { return distance / referenceLength; }
    double PercentToDistance(double percent) const { return percent * referenceLength; }

    // The segment that holds `distance` (the first or last one outside the road); null when empty.
    LevelSegment* SegmentAt(double distance) const;
    void Evaluate(double percent, PathSample& out) const { EvaluateDistance(PercentToDistance(percent), out); }
    void EvaluateDistance(double distance, PathSample& out) const;
    // The nearest point of the road to `p`, into the caller's sample (nothing allocates).
    void Project(Vec3 p, PathSample& out) const;

    // Kept by the level generator.
    void Reserve(size_t capacity);
    void PushBack(LevelSegment* s);
    LevelSegment* PopFront();
    void Clear();

private:
    std::vector<LevelSegment*> ring_;
    size_t head_ = 0;
    size_t count_ = 0;
};

}  // namespace engine
