#pragma once
// Drives one computer opponent along the road: the runner moves it, this controller keeps it in
// one of evenly spaced lanes of its lane band (optionally sweeping from edge to edge), gives it a
// speed burst at the start, shows its name, reports its finish, and when the player rams it,
// knocks it off the road in a double hop.
#include <vector>

#include "engine/Math.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/physics/Contact.h"
#include "engine/road/Runner.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Rigidbody;
class TextLabel3D;
}  // namespace engine

class AiCarController : public engine::Runner, public engine::ContactReceiver {
public:
    float width = 5;
    int laneCount = 3;
    int startLane = 2;
    float laneSwitchSpeed = 5;
    bool useCustomPaths = false;
    engine::AnimationCurve laneSwitchSpeedCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::Vec2 laneVector{1, 0};
    bool levelFinished = false;
    engine::TweenHandle carJumpTween;
    float laneBlend = 1;
    int lastLane = 1;
    float laneValue = 2;
    float tempSpeed = 0;
    float carIndex = 0;  // grid place + 1
    bool canSwithcLanes = false;
    bool readyToSwitchLanes = false;
    bool isColliderWithPlayerCar = false;
    float speed = 0;
    engine::TextLabel3D* playerName = nullptr;
    bool isMainCarOverTaken = false;
    std::string aiCarName;
    int avatarIndex = 0;
    engine::Rigidbody* body = nullptr;  // the car's own rigid body, hopping at a knock-out
    // The jumper car runs outside the grid: passing or hitting it leaves the player's rank alone,
    // so the rank stays within the fourteen opponents of the grid.
    bool countsForRank = true;

    AiCarController();

    int lane() const { return lane_; }
    // Clamps to 1..laneCount; the switch continues from where the car is.
    void SetLane(int v);
    // Keeps the lane numbers and width within their ranges after edits.
    void Validate();

    void StartFollow() override;
    void StartFollow(engine::LevelSegment* segment, double percent) override;
    void SetLanes();
    void ResetSpeed();
    void AddForceOnCollide(engine::Rigidbody* rigid, bool isForPlayer, float minForce, float maxForce,
                           engine::Vec3 dirCollision, engine::Rigidbody* other, const engine::Collision& col);
    void OnTriggerEnter(engine::Collider* other) override;

    // Grid place of this car (carIndex - 1, truncated).
    int gridPlace() const { return static_cast<int>(carIndex) - 1; }

protected:
    void OnFollowStep() override;

private:
    // Places the car at `sample`, shifted to its lane position in the band.
    void PlaceInLane(const engine::PathSample& sample);

    int lane_ = 2;
    engine::MotionSettings laneModule;
    std::vector<engine::PathSample> customPathResults;
    engine::PathSample splineResult;
    engine::PathSample laneSample_;
};
