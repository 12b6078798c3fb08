#pragma once
// Follows the road's path: advances `followSpeed` world units per second along it while the
// follow switch is on, and places its object at the current sample with its motion settings.
// It steps on the physics step by default (before the contact pass of that step), or every frame.
// A runner left behind the road's retired end, or ahead of its front, goes on at its own speed
// straight along the end segment.
//
// The runner begins on its first step once the road is ready, by calling the start hook
// StartFollow(); its own version begins at `startPosition`. Controllers derive from Runner,
// override the hooks, and call the runner's own start from theirs. After each step's advance and
// placement the runner calls OnFollowStep(), where a controller may place the object again
// (ApplyMotion) with settings of its own. A controller that overrides one start hook keeps the
// other visible with `using Runner::StartFollow;`.
#include "engine/Behaviour.h"
#include "engine/road/PathSample.h"

namespace engine {

class LevelSegment;
class RoadPath;

class Runner : public Behaviour {
public:
    enum class StepMode { PhysicsStep, Frame };

    float followSpeed = 0;       // world units per second along the path
    bool follow = true;          // the follow switch: while off the runner does not move
    double startPosition = 0;    // where following begins, as a path fraction
    bool isPlayer = false;
    MotionSettings motion;       // the runner's own motion settings
    StepMode stepMode = StepMode::PhysicsStep;
    // On the physics step, frames fall between steps (50 steps a second under 60 frames): with
    // this on, every frame shows the object between its poses of the last two steps, so it glides
    // instead of standing still on some frames. What the frame shows lags up to one step; each
    // step puts the object back on its real pose first, so contacts and hooks see that pose.
    bool interpolate = false;
    RoadPath* path = nullptr;    // the global level generator's path when null

    bool begun() const { return begun_; }
    const PathSample& result() const { return result_; }  // the current sample
    LevelSegment* segment() const { return result_.segment; }
    double distance() const { return result_.distance; }
    double percent() const { return result_.percent; }

    // Start hooks. The runner calls the first when it begins; both (re)start following here.
    virtual void StartFollow();
    // At a path fraction, kept within `segment` when one is given.
    virtual void StartFollow(LevelSegment* segment, double percent);

    // Places the object at `sample` shifted by the settings' offset and facing along the road.
    void ApplyMotion(const PathSample& sample, const MotionSettings& settings);
    // One step of `dt` seconds (the engine calls it; tests and tools may too).
    void Step(float dt);

    void FixedUpdate() override;
    void Update() override;

protected:
    // Called every step while following, after the advance and the placement. A controller that
    // overrides FixedUpdate or Update calls the runner's own.
    virtual void OnFollowStep() {}

    RoadPath* ActivePath() const;

private:
    void BeginAt(LevelSegment* segment, double percent);
    void SampleAt(const RoadPath& p, double distance);
    void RememberPose(bool fresh);
    void RestorePose();

    PathSample result_;
    bool begun_ = false;
    bool havePoses_ = false;  // interpolation: the poses after the last two steps are known
    bool displaced_ = false;  // interpolation: the object shows a pose between them
    Vec3 prevPosition_, position_;
    Quat prevRotation_, rotation_;
};

}  // namespace engine
