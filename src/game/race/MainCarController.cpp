/*
 * Drives the player's car along the road and turns what it touches into speed, rank, coins and
 * effects. StartFollow stores the base speed and opens the controls; each follow step then eases
 * the speed, turns the joystick into a sideways offset and a body turn, and applies both.
 * Boosters, ramps and knock-outs set the speed as a multiple of the stored base.
 * canUserControllCar is the gate: once CrossFinishLine closes it, steering stops and no contact
 * adds coins. isCarJumping and carTouchedSpeedMultiplier decide whether steering may touch the
 * trails.
 */
#include "game/race/MainCarController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/road/LevelGenerator.h"
#include "engine/scene3d/ParticleSystem.h"
#include "engine/scene3d/TrailRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"  // before the joystick, which needs it whole
#include "engine/ui/Joystick.h"
#include "game/progression/XpManager.h"
#include "game/race/AiCarController.h"
#include "game/race/CheerTransition_C.h"
#include "game/race/GamePlayManager.h"
#include "game/race/ParticleManager.h"
#include "game/race/RaceText.h"
#include "game/services/SoundController.h"
#include "game/state/DataManager.h"
#include "game/state/Saturating.h"

namespace {

void PlaySound(SoundType type, float volume, bool loop) {
    if (SoundController::instance) SoundController::instance->PlayIngameSounds(type, volume, loop);
}

// The clamp matters on a long frame: a factor of 10 times 0.5 s gives 5, which becomes 1 and lands
// on the target instead of turning past it.
engine::Quat TowardsRotation(engine::Quat current, engine::Quat target, float factor) {
    return engine::Quat::Slerp(current, target, std::clamp(factor, 0.0f, 1.0f));
}

}  // namespace

MainCarController::MainCarController() {
    isPlayer = true;
    // SpeedUpTheCar schedules both by these names.
    DefineOperation("ResetSpeed", [this] { ResetSpeed(); });
    DefineOperation("ResetTrialRenderer", [this] { ResetTrialRenderer(); });
}

// Pays L * m * (10 * L + 200), where m grows by one for every four models and is at least 1. Level
// 5 with model index 7 gives m = 2 and 5 * 2 * 250 = 2500; in a tutorial race m stays 1 and the
// same level pays 1250. Each step saturates, so a huge level cannot wrap round.
int64_t MainCarController::KnockOutPayout(int level, int unlockedModel, bool tutorialRace) {
    int64_t m = 1;
    if (!tutorialRace) m = std::max<int64_t>((int64_t{unlockedModel} + 1) / 4, 1);
    const int64_t L = level;
    return SaturatingMul(SaturatingMul(L, m), SaturatingAdd<int64_t>(SaturatingMul<int64_t>(10, L), 200));
}

// Shared by boosters and ramps: level 4 pays 600.
int64_t MainCarController::PickupPayout(int level) { return SaturatingMul<int64_t>(level, 150); }

void MainCarController::StartFollow() {
    if (engine::LevelGenerator* gen = engine::LevelGenerator::instance) {
        engine::PathSample probe;
        gen->Project({0, 0, -100}, probe);
        engine::Log::Info("Player car Controller  - Player car Index -  percentage : " + race_text::Number(probe.percent));
    }
    // The player starts last, and each counted opponent passed or knocked out takes one off: after
    // 14 of them the rank is 1.
    playerRank = 15;
    if (GamePlayManager::instance) GamePlayManager::instance->UpdatePlayerRank(15);
    // Must be taken before any boost. Every boost and reset is computed from this value, so boosts
    // do not multiply one another.
    playerLocalTempSpeed = speed;
    canUserControllCar = true;
    engine::Runner::StartFollow();
    PlaySound(SoundType::CarSound, 0.25f, true);
}

void MainCarController::OnFollowStep() {
    const bool pressed = joystick && joystick->pressed();
    // A missing joystick counts as a released one, and a released one steers by zero.
    SteeringStep(pressed, pressed ? joystick->Horizontal() : 0.0f, engine::Time::deltaTime());
}

void MainCarController::SteeringStep(bool pressed, float x, float dt) {
    if (!canUserControllCar) return;
    // The change is 2 per step, not per second: from 40 to a boosted 52 takes six steps.
    followSpeed = engine::MoveTowards(followSpeed, speed, 2);
    // Starts from the runner's motion again on each step. The steering so far lives in
    // movingSpeedX, which is a sum of sideways movement rather than a speed.
    carModule = motion;
    // In the air the input is not read and finalXValue keeps its last value, so the car holds its
    // lane until it lands.
    if (!isCarJumping && carModel) {
        if (pressed) {
            rotationZ += x * 3 * rotSpeed * dt;
            // A hard turn may swing the body up to 17 degrees, a gentle one up to 8. At x = 0.4 a
            // turn left at 15 by a harder pull is cut to 8 at once.
            maxYRotation = std::fabs(x) > 0.5f ? 17.0f : 8.0f;
            rotationZ = std::clamp(rotationZ, -maxYRotation, maxYRotation);
            movingSpeedX += x * movingSpeed * dt;
            finalXValue = carModule.offset.x + movingSpeedX * laneVector.x;
            if (std::fabs(finalXValue) <= maxXMovemenet) {
                const engine::Vec3 e = carModel->localEulerAngles();
                // Despite its name, rotationZ is used as the turn about the y axis.
                carModel->SetLocalRotation(TowardsRotation(carModel->localRotation(),
                                                           engine::Quat::Euler(e.x, rotationZ, e.z), smoothFactor * dt));
            } else {
                // Pushing against the road's edge straightens the body at half the rate, so the
                // car does not keep pointing off the road.
                carModel->SetLocalRotation(
                    TowardsRotation(carModel->localRotation(), engine::Quat::Identity(), smoothFactor * 0.5f * dt));
                rotationZ = 0;
            }
        } else {
            carModel->SetLocalRotation(
                TowardsRotation(carModel->localRotation(), engine::Quat::Identity(), smoothFactor * 0.5f * dt));
            rotationZ = 0;
        }
    }
    // PlayCarDriftEffect adds this to its release timer, so it must be set first.
    stepSeconds_ = dt;
    PlayCarDriftEffect(false, pressed, true);
    // Follows how hard the player steers: full deflection gives 0.125, a released joystick
    // silence.
    if (carSkidSound) carSkidSound->SetVolume(std::fabs(x * 0.125f));
    // Limiting the sum as well as the result lets the car answer at once when steered back from
    // the edge, with no stored excess to undo first.
    movingSpeedX = std::clamp(movingSpeedX, -maxXMovemenet, maxXMovemenet);
    finalXValue = std::clamp(finalXValue, -maxXMovemenet, maxXMovemenet);
    carModule.offset = {finalXValue, carModule.offset.y + laneVector.y};
    ApplyMotion(result(), carModule);
}

void MainCarController::SetTrails(bool emit, const engine::ColorGradient& colours) {
    for (engine::TrailRenderer* t : trialRenderers) {
        if (!t) continue;
        t->SetColorGradient(colours);
        t->SetEmitting(emit);
    }
}

// Has two callers with different rights. Steering may not touch the trails during a boost or a
// jump, and after release it lets them run on until waitTimeToDeactivateTrials has passed. The
// boost sets them directly, and only a jump stops it.
void MainCarController::PlayCarDriftEffect(bool /*isBooster*/, bool show, bool isTurnInputRecieved) {
    if (isTurnInputRecieved) {
        if (carTouchedSpeedMultiplier || isCarJumping) return;
        if (show) {
            SetTrails(true, boosterColor);
            waitTime = 0;
        } else {
            waitTime += stepSeconds_;
            if (waitTime >= waitTimeToDeactivateTrials)
                for (engine::TrailRenderer* t : trialRenderers)
                    if (t) t->SetEmitting(false);
        }
        return;
    }
    if (isCarJumping) return;
    SetTrails(show, skidMarksColor);
}

void MainCarController::ShowExhaustParticles(bool canShow) {
    for (engine::ParticleSystem* p : carExhaustParticles) {
        if (!p) continue;
        if (canShow)
            p->Play();
        else
            p->Stop();
    }
}

// Raises the target to 1.3 times the base, so 40 becomes 52. The effects end after 0.75 s and the
// speed after 1.5 s, so steering has the trails back while the car is still fast.
void MainCarController::SpeedUpTheCar() {
    carTouchedSpeedMultiplier = true;
    speed = playerLocalTempSpeed * 1.3f;
    OnCarTouchesSpeedMultiplier.Invoke();
    PlayCarDriftEffect(false, true, false);
    Invoke("ResetSpeed", 1.5f);
    Invoke("ResetTrialRenderer", 0.75f);
    // CrossFinishLine clears isPlayer, so a hit after the finish shows no speed lines.
    if (isPlayer && ParticleManager::instance)
        ParticleManager::instance->PlayParticle(ParticleType::SPEED_LINES, transform(), transform()->position());
    ShowExhaustParticles(true);
}

void MainCarController::ResetTrialRenderer() {
    carTouchedSpeedMultiplier = false;
    PlayCarDriftEffect(false, false, false);
    if (ParticleManager::instance) ParticleManager::instance->StopParticle(ParticleType::SPEED_LINES);
    ShowExhaustParticles(false);
}

void MainCarController::ResetSpeed() {
    speed = playerLocalTempSpeed;
    // The current speed is set too, so the boost ends at once instead of easing down by 2 per
    // step.
    followSpeed = playerLocalTempSpeed;
}

void MainCarController::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.CompareTag("AiCar")) {
        engine::Log::Info("MainCarController, Player Car collided with Ai Car");
        // The search goes up through the parents, since the collider may belong to a child of the
        // car.
        AiCarController* ai = collision.gameObject ? collision.gameObject->GetComponentInParent<AiCarController>() : nullptr;
        if (ai) HitOpponent(ai, collision);
    } else if (collision.CompareTag("SideBlocker")) {
        engine::Log::Info("CarController, Car Collided With SideBlocker");
        carTouchedSideObject = true;
    }
}

void MainCarController::OnCollisionExit(const engine::Collision& collision) {
    if (collision.CompareTag("SideBlocker")) {
        engine::Log::Info("CarController, Car CollideExited With SideBlocker");
        carTouchedSideObject = false;
    }
}

void MainCarController::HitOpponent(AiCarController* ai, const engine::Collision& collision) {
    if (ai->isColliderWithPlayerCar) return;  // knocked out already
    GamePlayManager* race = GamePlayManager::instance;
    if (ParticleManager::instance) {
        // Without a contact point the effect plays at the player's own position.
        const engine::Vec3 at = collision.contactCount > 0 ? collision.GetContact(0).point : transform()->position();
        ParticleManager::instance->PlayParticle(ParticleType::CAR_COLLIDE, transform(), at);
    }
    // Passing and hitting share this flag, so an opponent passed first and hit later improves the
    // rank only once.
    if (!ai->isMainCarOverTaken && ai->countsForRank) {
        playerRank -= 1;
        ai->isMainCarOverTaken = true;
        if (race) race->UpdatePlayerRank(playerRank);
    }
    // After the finish a hit still pushes the opponent away but earns nothing, because the results
    // already show the purse.
    if (canUserControllCar && race) {
        race->ShowEliminatorPopup(ai->aiCarName, ai->avatarIndex);
        if (race->cheerTransition_C) race->cheerTransition_C->ActivateCheerTransition();
        const PlayerData& p = DataManager::playerData;
        race->AddGeneratedInGameCash(
            KnockOutPayout(XpManager::GetPlayerXpLevel(), p.playerUnlockedCarIndex, !p.isUserPlayedTutorial));
    }
    // Points from the player to the opponent.
    const engine::Vec3 dir = ai->transform()->position() - transform()->position();
    ai->AddForceOnCollide(rb, true, 0, 0, dir, collision.rigidbody, collision);
    SpeedUpTheCar();
    PlaySound(SoundType::CarCollider, 0.2f, false);
}

void MainCarController::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    engine::GameObject* o = other->gameObject();
    if (o->CompareTag("LevelFinished")) {
        CrossFinishLine();
    } else if (o->CompareTag("SpeedMultiplier")) {
        TakeBooster();
    } else if (o->CompareTag("JumpHolder")) {
        TakeRamp();
    } else if (o->CompareTag("AI")) {
        // The passing trigger is a direct child of the opponent's car, so the controller is looked
        // up on its parent.
        engine::Transform* parent = o->transform()->parent();
        engine::Log::Info(" Ai Car Name : " + (parent ? parent->gameObject()->name() : std::string()));
        AiCarController* ai = parent ? parent->gameObject()->GetComponent<AiCarController>() : nullptr;
        if (ai && !ai->isMainCarOverTaken && ai->countsForRank) {
            playerRank -= 1;
            ai->isMainCarOverTaken = true;
            if (GamePlayManager::instance) GamePlayManager::instance->UpdatePlayerRank(playerRank);
        }
    }
}

void MainCarController::CrossFinishLine() {
    if (!canUserControllCar) return;  // the line counts once
    engine::Log::Info("CarController, Level Has Finished showing Game over UI");
    canUserControllCar = false;
    follow = false;
    isPlayer = false;
    GamePlayManager* race = GamePlayManager::instance;
    // The routine reads the finishers only after its wait, so the player's name, added further
    // down, is in the list by then.
    if (race) StartCoroutine(race->ShowGameOverPanel());
    PlayCarEndGameAnimation();
    if (ParticleManager::instance)
        ParticleManager::instance->PlayParticle(ParticleType::CELEBRATION_CONFETTI, transform(), transform()->position());
    const PlayerData& p = DataManager::playerData;
    if (race) {
        // An unset or empty name is listed as "Player".
        race->AddCarNameToList(p.playerName && !p.playerName->empty() ? *p.playerName : std::string("Player"),
                               p.playerAvatarIndex);
        race->playerCarRank = playerRank;
    }
    // Stops the engine loop and the rest before the cheer starts, so that the cheer is not cut off
    // with them.
    if (SoundController::instance) SoundController::instance->StopAllSound();
    PlaySound(SoundType::GameOverCheerup, 0.3f, false);
    if (carSkidSound) carSkidSound->Stop();
    OngameFinished.Invoke();
}

void MainCarController::TakeBooster() {
    // After the finish the purse is shown on the results screen: nothing more is added to it.
    if (!canUserControllCar) return;
    if (GamePlayManager::instance) GamePlayManager::instance->AddGeneratedInGameCash(PickupPayout(XpManager::GetPlayerXpLevel()));
    SpeedUpTheCar();
    PlaySound(SoundType::CarSpeedUp, 0.3f, false);
    if (GamePlayManager::instance) GamePlayManager::instance->UpdateSpeedBoosterCount();
}

// The jump is played on the body alone, while the runner goes on along the road. The body rises
// for 1.6 s with the nose at -30, falls for 1.6 s as the nose goes to 20, and is level again at
// 3.3 s, when OnCompleteTest ends the jump.
void MainCarController::TakeRamp() {
    if (!canUserControllCar) return;
    engine::Log::Info("CarController, Jump need to Start");
    if (ParticleManager::instance)
        ParticleManager::instance->PlayParticle(ParticleType::SPEED_LINES, transform(), transform()->position());
    isCarJumping = true;
    engine::Log::Info("MainCarController, Jump has Started - offset - " + race_text::Vector(carModule.offset));
    speed = playerLocalTempSpeed * 1.4f;
    if (GamePlayManager::instance) GamePlayManager::instance->AddGeneratedInGameCash(PickupPayout(XpManager::GetPlayerXpLevel()));
    OnCarTouchesJumpObject.Invoke();
    PlaySound(SoundType::CarSpeedUp, 0.3f, false);
    ShowExhaustParticles(true);
    // Switched off directly, because PlayCarDriftEffect returns early while isCarJumping is set.
    for (engine::TrailRenderer* t : trialRenderers)
        if (t) t->SetEmitting(false);
    if (!carModel) {
        // Without a body there is no tween to report the landing, and the jump would never end.
        OnCompleteTest();
        return;
    }
    using engine::Ease;
    using engine::Tweens;
    Tweens::LocalMoveY(carModel, 9, 1.6f).SetEase(Ease::OutFlash);
    Tweens::LocalRotate(carModel, {-30, 0, 0}, 0.1f).SetEase(Ease::Linear);
    Tweens::LocalRotate(carModel, {20, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(1.6f);
    Tweens::LocalMoveY(carModel, 0, 1.6f).SetEase(Ease::InFlash).SetDelay(1.6f);
    Tweens::LocalRotate(carModel, {0, 0, 0}, 0.1f).SetEase(Ease::Linear).SetDelay(3.2f).OnComplete([this] {
        OnCompleteTest();
    });
}

void MainCarController::OnCompleteTest() {
    isCarJumping = false;
    ShowExhaustParticles(false);
    engine::Log::Info("MainCarController, car Jump animation is completed");
}

void MainCarController::PlayCarEndGameAnimation() {
    if (!carModel) return;
    const float o = carModule.offset.x;
    // Moves the body back towards the middle by at most 1 and spins it in proportion: an offset of
    // 0.4 gives -0.4 and a yaw of -60, an offset of 3 gives -1 and -150. At exactly 1 the two
    // formulas meet, so there is no jump between them.
    const float targetX = o < -1 ? 1.0f : (o > 1 ? -1.0f : -o);
    const float yaw = o < -1 ? 150.0f : (o > 1 ? -150.0f : -150.0f * o);
    engine::Tweens::LocalMove(carModel, {targetX, carModel->localPosition().y, 10}, 0.4f).SetEase(engine::Ease::Linear);
    engine::Tweens::LocalRotate(carModel, {0, yaw, 0}, 0.4f).SetEase(engine::Ease::Linear);
}
