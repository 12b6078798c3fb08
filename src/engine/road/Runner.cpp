/*
 * Moves an object along a road path. Each step advances the distance held in the current sample,
 * evaluates the path there and writes the pose to the transform. Physics steps and frames share
 * that transform: when interpolating, Update shows a blend of the last two stepped poses, and the
 * next step puts the real pose back before it moves on.
 */
#include "engine/road/Runner.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/road/LevelGenerator.h"
#include "engine/road/LevelSegment.h"
#include "engine/road/RoadPath.h"

namespace engine {
namespace {

// The rotation whose forward is `f` and whose up is as near `u` as f allows.
Quat FacingRotation(Vec3 f, Vec3 u) {
    const Vec3 r = Vec3::Cross(u, f).Normalized();
    // With f and u parallel the cross product is zero and there is no right axis to build on.
    if (r.Length() == 0) return Quat::Identity();
    u = Vec3::Cross(f, r);
    const float tr = r.x + u.y + f.z;
    Quat q;
    // Converts the axes r, u, f to a quaternion. The branches choose a component that is not near
    // zero to divide by; unturned axes give tr = 3, s = 4 and w = 1.
    if (tr > 0) {
        const float s = std::sqrt(tr + 1.0f) * 2;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q.Normalized();
}

}  // namespace

RoadPath* Runner::ActivePath() const {
    // An assigned path wins even while it is empty: the runner then waits and does not fall back
    // to the generator's.
    if (path) return path->empty() ? nullptr : path;
    LevelGenerator* g = LevelGenerator::instance;
    return (g && g->ready() && !g->path().empty()) ? &g->path() : nullptr;
}

void Runner::StartFollow() { BeginAt(nullptr, startPosition); }

void Runner::StartFollow(LevelSegment* seg, double pct) { BeginAt(seg, pct); }

void Runner::BeginAt(LevelSegment* seg, double pct) {
    RoadPath* p = ActivePath();
    if (!p) return;
    double d = p->PercentToDistance(pct);
    if (seg) d = std::clamp(d, seg->startDistance(), seg->endDistance());
    // With applyRotation off the rotation is not rewritten below, so a blended one left by Update
    // has to be undone first.
    RestorePose();
    SampleAt(*p, d);
    begun_ = true;
    ApplyMotion(result_, motion);
    // A fresh start makes both remembered poses the same, so frames do not glide in from the old
    // place.
    RememberPose(true);
}

void Runner::SampleAt(const RoadPath& p, double d) {
    // Off either end of the road (left behind as it is retired, or run ahead of it) the runner
    // keeps its own pace, straight on along the end segment.
    const double on = std::clamp(d, p.startDistance(), p.endDistance());
    p.EvaluateDistance(on, result_);
    if (d != on) {
        // With the road ending at 100 and d = 103, the point lies 3 units past the end along its
        // direction.
        result_.position += result_.direction * static_cast<float>(d - on);
        result_.distance = d;
        result_.percent = p.DistanceToPercent(d);
    }
}

void Runner::RememberPose(bool fresh) {
    const Transform* t = transform();
    prevPosition_ = fresh || !havePoses_ ? t->position() : position_;
    prevRotation_ = fresh || !havePoses_ ? t->rotation() : rotation_;
    position_ = t->position();
    rotation_ = t->rotation();
    havePoses_ = true;
}

void Runner::RestorePose() {
    if (!displaced_) return;
    displaced_ = false;
    transform()->SetPosition(position_);
    transform()->SetRotation(rotation_);
}

void Runner::ApplyMotion(const PathSample& sample, const MotionSettings& settings) {
    Transform* t = transform();
    t->SetPosition(sample.position + sample.right * settings.offset.x + sample.up * settings.offset.y);
    if (settings.applyRotation) {
        Quat r = FacingRotation(sample.direction, sample.up);
        if (settings.rotationOffset != Vec3{}) r = r * Quat::Euler(settings.rotationOffset);
        t->SetRotation(r);
    }
}

void Runner::Step(float dt) {
    RoadPath* p = ActivePath();
    if (!p) return;
    if (!begun_) {
        // This step only places the runner; the advance begins with the next one. begun_ is set in
        // BeginAt, so an override that never reaches it is called again on every step.
        StartFollow();
        return;
    }
    if (!follow) return;
    RestorePose();
    SampleAt(*p, result_.distance + static_cast<double>(followSpeed) * dt);
    ApplyMotion(result_, motion);
    OnFollowStep();
    // Comes after the hook, so the remembered pose includes any placement made in OnFollowStep.
    if (interpolate && stepMode == StepMode::PhysicsStep) RememberPose(false);
}

void Runner::FixedUpdate() {
    if (stepMode == StepMode::PhysicsStep) Step(Time::deltaTime());
}

void Runner::Update() {
    if (stepMode == StepMode::Frame) {
        Step(Time::deltaTime());
        return;
    }
    if (!interpolate || !havePoses_) return;
    if (!follow) {
        // Stopped (or handed to a tween): back on the real pose once, then left alone.
        RestorePose();
        havePoses_ = false;
        return;
    }
    const TimeState& t = Engine::Current().time();
    if (t.fixedDeltaTime <= 0) return;
    // A frame 0.005 s past fixedTime with steps of 0.02 s gives alpha 0.25, a quarter of the way
    // from the previous pose to the latest.
    const float alpha = Clamp01(static_cast<float>((t.time - t.fixedTime) / t.fixedDeltaTime));
    transform()->SetPosition(Vec3::Lerp(prevPosition_, position_, alpha));
    transform()->SetRotation(Quat::Slerp(prevRotation_, rotation_, alpha));
    displaced_ = true;
}

}  // namespace engine
