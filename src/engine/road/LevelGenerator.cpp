/*
 * Recycles a fixed pool of road segments as a followed object advances. Build creates them
 * inactive, fills the free list and places the first stretch; Advance then projects the followed
 * position onto the path, returns segments left behind to the free list and places free ones at
 * the front. Both place segments through PlaceAtFront, which starts at frontDistance_ and moves it
 * on by one segment. Sizes and callbacks must be set before Build to shape the pool and the first
 * road.
 */
#include "engine/road/LevelGenerator.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/road/LevelSegment.h"

namespace engine {

LevelGenerator* LevelGenerator::instance = nullptr;

void LevelGenerator::Awake() {
    if (!instance) instance = this;
}

void LevelGenerator::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LevelGenerator::Start() { Build(); }

void LevelGenerator::Update() { Advance(); }

void LevelGenerator::Build() {
    if (ready_) return;
    if (segmentLength <= 0) segmentLength = 1;
    if (pointsPerSegment < 2) pointsPerSegment = 2;
    // Subtracting 1e-6 keeps a quotient barely above a whole number from adding a segment; the
    // defaults give 757.5 / 50.5 = 15.
    const int first = std::max(1, static_cast<int>(std::ceil(buildAhead / segmentLength - 1e-6)));
    // Enough for the road ahead and behind, and the segments that straddle both ends.
    const int capacity = static_cast<int>(std::ceil((buildAhead + keepBehind) / segmentLength)) + 2;
    path_.referenceLength = static_cast<double>(first) * segmentLength;
    // By default 858.5 / 50.5 = 17, plus 2, makes 19 segments, of which 15 are placed at once.
    path_.Reserve(static_cast<size_t>(capacity));
    pool_.reserve(static_cast<size_t>(capacity));
    free_.reserve(static_cast<size_t>(capacity));

    Engine& engine = Engine::Current();
    engine.BeginBatch();
    for (int i = 0; i < capacity; ++i) {
        GameObject* go = GameObject::Create("Segment" + std::to_string(i), transform());
        auto* s = go->AddComponent<LevelSegment>();
        s->path_ = &path_;
        s->points_.resize(static_cast<size_t>(pointsPerSegment));
        s->along_.resize(static_cast<size_t>(pointsPerSegment));
        // The segment has no place on the road yet: placement() is 0 and its points are not filled
        // in.
        if (onSegmentCreated) onSegmentCreated(*s);
        go->SetActive(false);
        pool_.push_back(s);
    }
    engine.EndBatch();
    // Taken from the back: the first road is Segment0, Segment1, ...
    for (auto it = pool_.rbegin(); it != pool_.rend(); ++it) free_.push_back(*it);
    for (int i = 0; i < first && !free_.empty(); ++i) {
        LevelSegment* s = free_.back();
        free_.pop_back();
        PlaceAtFront(s);
    }
    ready_ = true;
}

void LevelGenerator::PlaceAtFront(LevelSegment* s) {
    s->start_ = frontDistance_;
    s->length_ = segmentLength;
    s->index_ = nextIndex_++;
    ++s->placement_;
    const size_t n = s->points_.size();
    for (size_t k = 0; k < n; ++k) {
        // Build keeps n at 2 or more, so n - 1 is not zero; three points on 50 units fall at 0, 25
        // and 50.
        const double along = segmentLength * static_cast<double>(k) / static_cast<double>(n - 1);
        const double d = frontDistance_ + along;
        s->points_[k] = centreLine ? centreLine(d) : Vec3{0, 0, static_cast<float>(d)};
        s->along_[k] = along;
    }
    // The object stands at the segment's start, facing along it, so that dressing built along
    // its local z lies on the road. Placed before it is switched on, so its colliders join there.
    Transform* t = s->transform();
    t->SetPosition(s->points_[0]);
    const Vec3 f = (s->points_[1] - s->points_[0]).Normalized();
    // The clamp keeps rounding in the normalized direction from handing asin a value outside its
    // domain.
    t->SetRotation(Quat::AngleAxis(std::atan2(f.x, f.z) * kRad2Deg, Vec3::Up()) *
                   Quat::AngleAxis(-std::asin(std::clamp(f.y, -1.0f, 1.0f)) * kRad2Deg, Vec3::Right()));
    frontDistance_ += segmentLength;
    path_.PushBack(s);
    s->gameObject()->SetActive(true);
    if (onSegmentPlaced) onSegmentPlaced(*s);
}

void LevelGenerator::Advance() {
    if (!ready_ || !followed) return;
    PathSample at;
    path_.Project(followed->position(), at);
    const double d = at.distance;
    // One segment stays so the path is not emptied. At d = 300 with keepBehind 101, a segment
    // ending at 151.5 goes and one ending at 202 stays.
    while (path_.segmentCount() > 1 && path_.segment(0)->endDistance() < d - keepBehind) {
        LevelSegment* s = path_.PopFront();
        s->gameObject()->SetActive(false);
        free_.push_back(s);
    }
    // If the free list runs dry first, later calls go on filling the gap as segments retire.
    while (frontDistance_ < d + buildAhead && !free_.empty()) {
        LevelSegment* s = free_.back();
        free_.pop_back();
        PlaceAtFront(s);
    }
}

}  // namespace engine
