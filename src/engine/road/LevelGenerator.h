#pragma once
// Builds the road ahead of a followed object and retires it behind. The road runs along world z
// from the origin (or along `centreLine` when one is set). On its first frame (or on Build) the
// generator makes its whole pool of segments, places the first road of `buildAhead` units and
// becomes ready; from then on, every frame, segments more than `keepBehind` units behind the
// followed object go back to the pool (deactivated) and come out again at the road's front, so
// nothing is created while the race runs.
//
// One generator is the global `instance` (the first created; cleared when it goes).
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/road/RoadPath.h"

namespace engine {

class LevelSegment;
class Transform;

class LevelGenerator : public Behaviour {
public:
    static LevelGenerator* instance;

    Transform* followed = nullptr;
    float segmentLength = 50.5f;
    // Road kept ahead of the followed object; also the length of the first road, which is the
    // length that path fractions are measured in (15 segments, 757.5 units).
    float buildAhead = 757.5f;
    float keepBehind = 101.0f;
    int pointsPerSegment = 2;  // polyline points of each segment, ends included
    // The road's centre line at a distance from its beginning; straight along z when empty.
    std::function<Vec3(double distance)> centreLine;
    // Dresses each pooled segment once, when the pool is made (meshes, colliders, custom paths).
    std::function<void(LevelSegment&)> onSegmentCreated;
    // Called each time a segment is placed at the road's front.
    std::function<void(LevelSegment&)> onSegmentPlaced;

    bool ready() const { return ready_; }
    RoadPath& path() { return path_; }
    const RoadPath& path() const { return path_; }
    // The nearest point of the road to a world point, into the caller's sample.
    void Project(Vec3 point, PathSample& out) const { path_.Project(point, out); }
    void Evaluate(double percent, PathSample& out) const { path_.Evaluate(percent, out); }

    // Makes the pool and the first road now (once); the first frame does it otherwise.
    void Build();
    // Moves the road along with the followed object (every frame; callable at any time).
    void Advance();
    int poolSize() const { return static_cast<int>(pool_.size()); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PlaceAtFront(LevelSegment* s);

    RoadPath path_;
    std::vector<LevelSegment*> pool_;
    std::vector<LevelSegment*> free_;
    long long nextIndex_ = 0;
    double frontDistance_ = 0;
    bool ready_ = false;
};

}  // namespace engine
