/*
 * Drives an opponent car along the road in numbered lanes, counted from 1. StartFollow names the
 * car, puts it in its start lane and gives it a temporary speed boost; ResetSpeed ends the boost
 * and allows lane changes. Each follow step moves the speed and lane blend on, places the car
 * either between the segment's custom paths or at an offset from the centre line, and may start
 * the next change. A collision takes the car off the road following for good in favour of a jump,
 * and the finish trigger reports its name once.
 */
#include "game/race/AiCarController.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/road/LevelGenerator.h"
#include "engine/road/LevelSegment.h"
#include "engine/scene3d/TextLabel3D.h"
#include "engine/tween/RigidbodyTweens.h"
#include "engine/tween/Tweens.h"
#include "game/race/GamePlayManager.h"
#include "game/race/RaceGrid.h"
#include "game/race/RaceText.h"

// Registers the method under the name that StartFollow passes to Invoke; the two strings must
// match.
AiCarController::AiCarController() { DefineOperation("ResetSpeed", [this] { ResetSpeed(); }); }

void AiCarController::Validate() {
    // Comes first because the lane clamp below needs an upper bound of at least 1.
    laneCount = std::max(laneCount, 1);
    startLane = std::clamp(startLane, 1, laneCount);
    width = std::max(width, 0.0f);
}

void AiCarController::SetLane(int v) {
    const float from = static_cast<float>(lane_);
    lastLane = lane_;
    lane_ = std::clamp(v, 1, std::max(laneCount, 1));
    const float to = static_cast<float>(lane_);
    // Finds the blend that matches the car's present place, so a change of mind midway does not
    // start from the lane's edge: at laneValue 2 on the way from 1 to 3, going back to 1 gives (2
    // - 3) / (1 - 3) = 0.5. Equal lanes count as finished, which also avoids dividing by zero.
    laneBlend = from == to ? 1.0f : std::clamp((laneValue - from) / (to - from), 0.0f, 1.0f);
}

void AiCarController::StartFollow() {
    Validate();
    GamePlayManager* race = GamePlayManager::instance;
    // The jumper car has no grid place: it keeps the name it was given in the scene.
    if (playerName && race && gridPlace() >= 0 && gridPlace() < race_grid::kPlaces) {
        playerName->text = race->GetAICarPlayerName(gridPlace());
        avatarIndex = race->GetAICarPlayerCountryCode(gridPlace());
        aiCarName = playerName->text;
    }
    SetLane(startLane);
    // SetLane has just stored the previous lane here; overwriting it keeps the car from sliding
    // over from wherever it was before.
    lastLane = startLane;
    double percent = 0;
    if (engine::LevelGenerator* gen = engine::LevelGenerator::instance) {
        gen->Project(transform()->position(), splineResult);
        percent = splineResult.percent;
    }
    engine::Log::Info("Ai car Controller  - car Index - " + race_text::Number(carIndex) +
                      " percentage : " + race_text::Number(percent));
    engine::Runner::StartFollow();
    // Straight into its lane: the road's centre line may hold another car at the start.
    laneValue = static_cast<float>(lane_);
    if (begun()) PlaceInLane(result());
    readyToSwitchLanes = false;
    // The base speed must be kept before the boost is added. With speed 50, car 3 runs at 80 until
    // ResetSpeed brings back 50.
    tempSpeed = speed;
    isColliderWithPlayerCar = false;
    isMainCarOverTaken = false;
    levelFinished = false;
    speed = speed + carIndex * 10;
    Invoke("ResetSpeed", 4.0f);
}

void AiCarController::StartFollow(engine::LevelSegment* segment, double percent) {
    Validate();
    lastLane = startLane;
    SetLane(startLane);
    engine::Runner::StartFollow(segment, percent);
}

void AiCarController::OnFollowStep() {
    const float dt = engine::Time::deltaTime();
    followSpeed = engine::MoveTowards(followSpeed, speed, 3);
    // Runs to 1 at a rate scaled by frame time: with laneSwitchSpeed 2, a full change takes half a
    // second.
    laneBlend = engine::MoveTowards(laneBlend, 1, dt * laneSwitchSpeed);
    laneValue = engine::Lerp(static_cast<float>(lastLane), static_cast<float>(lane_),
                             laneSwitchSpeedCurve.Evaluate(laneBlend));

    const engine::PathSample* sample = &result();
    if (useCustomPaths && segment()) {
        const auto& paths = segment()->customPaths;
        const int n = static_cast<int>(paths.size());
        if (static_cast<int>(customPathResults.size()) < n) customPathResults.resize(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) segment()->EvaluateCustomPath(i, percent(), customPathResults[static_cast<size_t>(i)]);
        // With several custom paths each path is a lane of its own, so no width offset is applied,
        // and the early return also skips the automatic lane changes.
        if (n > 1) {
            // A segment may have fewer paths than the car has lanes; all three lane values are
            // pulled down to n so that the indexes below stay inside customPathResults.
            if (lane_ > n) SetLane(n);
            laneValue = std::min(laneValue, static_cast<float>(n));
            lastLane = std::min(lastLane, n);
            engine::PathSample::Lerp(customPathResults[static_cast<size_t>(lastLane - 1)],
                                     customPathResults[static_cast<size_t>(lane_ - 1)],
                                     std::fabs(laneValue - static_cast<float>(lastLane)), laneSample_);
            ApplyMotion(laneSample_, motion);
            return;
        }
        // A single path merely replaces the centre line; the lanes are still spread around it.
        if (n == 1) sample = &customPathResults[0];
    }

    PlaceInLane(*sample);
    SetLanes();
}

void AiCarController::PlaceInLane(const engine::PathSample& sample) {
    // Starts from a fresh copy each time; adding to the previous result would push the car further
    // out with every step.
    laneModule = motion;
    // One lane stands on the band's centre.
    const float t = laneCount > 1 ? (laneValue - 1) / static_cast<float>(laneCount - 1) : 0.5f;
    const engine::Vec2 half = laneVector * (width * 0.5f);
    laneModule.offset = laneModule.offset + engine::Vec2{engine::Lerp(-half.x, half.x, t), engine::Lerp(-half.y, half.y, t)};
    ApplyMotion(sample, laneModule);
}

void AiCarController::SetLanes() {
    // The exact comparison holds because ResetSpeed assigns the same value to both speeds. Until
    // then the boost, or the flag, blocks lane changes.
    if (!canSwithcLanes || followSpeed != tempSpeed || !readyToSwitchLanes) return;
    if (laneBlend != 1) return;
    // Alternates between the outer lanes: with 3 lanes, a car in lane 2 goes to 3, then 1, then 3
    // again.
    SetLane(lane_ == laneCount ? 1 : laneCount);
}

void AiCarController::ResetSpeed() {
    readyToSwitchLanes = true;
    speed = tempSpeed;
    followSpeed = tempSpeed;
}

void AiCarController::AddForceOnCollide(engine::Rigidbody* /*rigid*/, bool /*isForPlayer*/, float /*minForce*/,
                                        float /*maxForce*/, engine::Vec3 /*dirCollision*/,
                                        engine::Rigidbody* /*other*/, const engine::Collision& /*col*/) {
    // Only the first hit counts; later ones would start another jump during the first.
    if (isColliderWithPlayerCar) return;
    const engine::Vec3 ahead = transform()->position() + engine::Vec3{0, 0, 150};
    if (engine::LevelGenerator* gen = engine::LevelGenerator::instance) {
        gen->Project(ahead, splineResult);
    } else {
        // Without a road generator the jump goes to the unprojected point 150 units ahead.
        splineResult.position = ahead;
    }
    // Stops the road following so that it does not compete with the jump for the car's position.
    follow = false;
    carJumpTween = body ? engine::RigidbodyTweens::Jump(body, splineResult.position, 4, 2, 3.4f)
                        : engine::Tweens::Jump(transform(), splineResult.position, 4, 2, 3.4f);
    carJumpTween.SetEase(engine::Ease::Flash);
    isColliderWithPlayerCar = true;
    // Out of the race: its name no longer floats over the road (nor past the camera).
    if (playerName) playerName->gameObject()->SetActive(false);
}

void AiCarController::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("LevelFinished")) return;
    // The trigger can fire more than once for a car, but its place in the finishing list must be
    // entered only once.
    if (!levelFinished) {
        levelFinished = true;
        if (GamePlayManager::instance)
            GamePlayManager::instance->AddCarNameToList(playerName ? playerName->text : aiCarName, avatarIndex);
    }
    engine::Log::Info(" Level Finished " + race_text::Number(carIndex));
}
