/*
 * Keeps the road's segments in a ring buffer, so new ones join at the back and old ones leave at
 * the front without moving the rest. Distance queries find one segment by binary search and hand
 * over to it, while projection asks every segment. The ring holds plain pointers and never deletes
 * a segment.
 */
#include "engine/road/RoadPath.h"

#include "engine/road/LevelSegment.h"

namespace engine {

double RoadPath::startDistance() const { return count_ ? segment(0)->startDistance() : 0.0; }
double RoadPath::endDistance() const { return count_ ? segment(segmentCount() - 1)->endDistance() : 0.0; }

LevelSegment* RoadPath::SegmentAt(double distance) const {
    if (count_ == 0) return nullptr;
    // Binary search over the segments in road order.
    size_t lo = 0, hi = count_ - 1;
    while (lo < hi) {
        // Rounding up keeps mid above lo, so `lo = mid` shrinks the range; with lo 0 and hi 1,
        // rounding down would give mid 0 and could loop forever.
        const size_t mid = (lo + hi + 1) / 2;
        if (segment(static_cast<int>(mid))->startDistance() <= distance) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return segment(static_cast<int>(lo));
}

void RoadPath::EvaluateDistance(double distance, PathSample& out) const {
    if (LevelSegment* s = SegmentAt(distance)) {
        s->EvaluateDistance(distance, out);
    } else {
        out = PathSample{};
    }
}

void RoadPath::Project(Vec3 p, PathSample& out) const {
    float best = -1;
    PathSample candidate;
    for (size_t i = 0; i < count_; ++i) {
        const float d2 = segment(static_cast<int>(i))->Project(p, candidate);
        if (best < 0 || d2 < best) {
            best = d2;
            out = candidate;
        }
    }
    if (best < 0) out = PathSample{};
}

void RoadPath::Reserve(size_t capacity) {
    if (capacity <= ring_.size()) return;
    std::vector<LevelSegment*> ring(capacity, nullptr);
    // Copied in road order from slot 0, which is why head_ returns to 0 after the swap.
    for (size_t i = 0; i < count_; ++i) ring[i] = segment(static_cast<int>(i));
    ring_.swap(ring);
    head_ = 0;
}

void RoadPath::PushBack(LevelSegment* s) {
    if (count_ == ring_.size()) Reserve(ring_.empty() ? 8 : ring_.size() * 2);
    // Wraps past the end of the ring: head 6 with 3 segments in 8 slots writes slot 1.
    ring_[(head_ + count_) % ring_.size()] = s;
    ++count_;
}

LevelSegment* RoadPath::PopFront() {
    if (count_ == 0) return nullptr;
    LevelSegment* s = ring_[head_];
    head_ = (head_ + 1) % ring_.size();
    --count_;
    return s;
}

void RoadPath::Clear() {
    head_ = 0;
    count_ = 0;
}

}  // namespace engine
