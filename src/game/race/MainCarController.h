#pragma once
// Drives the player's car along the road: the runner moves it forward, this controller steers it
// across the road from the joystick (within ±5.3 of the centre line), yaws the body, and handles
// what the car meets: boosters (a speed-up and coins), the ramp (a scripted jump, a lasting
// speed-up and coins), opponents (rank, knock-out, coins) and the finish line.
#include <vector>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/physics/Contact.h"
#include "engine/render/ColorGradient.h"
#include "engine/road/Runner.h"

namespace engine {
class AudioSource;
class Joystick;
class ParticleSystem;
class Rigidbody;
class TrailRenderer;
class Transform;
}  // namespace engine

class AiCarController;

class MainCarController : public engine::Runner, public engine::ContactReceiver {
public:
    inline static engine::Event<> OnCarTouchesSpeedMultiplier;
    inline static engine::Event<> OnCarTouchesJumpObject;
    inline static engine::Event<> OngameFinished;

    engine::Joystick* joystick = nullptr;
    float rotationZ = 0;  // yaw of the body, degrees
    float rotSpeed = 50;
    float smoothFactor = 20;
    float movingSpeed = 10;
    float movingSpeedX = 0;
    engine::MotionSettings carModule;
    engine::Vec2 laneVector{1, 0};
    engine::Transform* carModel = nullptr;  // set in the scene: the visible body
    engine::Rigidbody* rb = nullptr;        // set in the scene
    bool canUserControllCar = false;
    float playerLocalTempSpeed = 0;
    float maxYRotation = 8;
    float maxXMovemenet = 5.3f;
    float finalXValue = 0;
    bool carTouchedSideObject = false;
    bool isCarJumping = false;
    std::vector<engine::TrailRenderer*> trialRenderers;
    float waitTimeToDeactivateTrials = 0.15f;
    bool carTouchedSpeedMultiplier = false;
    engine::ColorGradient skidMarksColor;
    engine::ColorGradient boosterColor;
    int playerRank = 15;
    float speed = 60;
    std::vector<engine::ParticleSystem*> carExhaustParticles;
    engine::AudioSource* carSkidSound = nullptr;
    float waitTime = 0;

    MainCarController();

    void Init(engine::Joystick* joy) { joystick = joy; }
    void StartFollow() override;
    using engine::Runner::StartFollow;

    void SpeedUpTheCar();
    void ResetSpeed();
    void ResetTrialRenderer();
    void OnCompleteTest();
    void PlayCarDriftEffect(bool isBooster, bool show, bool isTurnInputRecieved);
    void ShowExhaustParticles(bool canShow);
    void PlayCarEndGameAnimation();

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;

    // Knock-out coins at displayed level L for the unlocked model (multiplier 1 in the tutorial race).
    static int64_t KnockOutPayout(int level, int unlockedModel, bool tutorialRace);
    // Booster and ramp coins at displayed level L.
    static int64_t PickupPayout(int level);

    // One steering step with the joystick's state (pressed, horizontal axis x) over dt seconds;
    // the per-step hook calls it with the joystick read.
    void SteeringStep(bool pressed, float x, float dt);

protected:
    void OnFollowStep() override;

private:
    void HitOpponent(AiCarController* ai, const engine::Collision& collision);
    void CrossFinishLine();
    void TakeBooster();
    void TakeRamp();
    void SetTrails(bool emit, const engine::ColorGradient& colours);

    float stepSeconds_ = 0;  // dt of the current steering step, for the trails' timer
};
