/*
 * Runs the visible life of a placed object from Update: a start call sets the countdown and
 * perhaps the growth, and when the countdown ends the object is switched off and shrunk to zero,
 * so its next growth starts from nothing. Going inactive early cancels both.
 */
#include "game/race/DisableObject.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "game/race/GamePlayManager.h"

void DisableObject::PlayAnim() {
    StartCountdown();
    if (canAnimationOnStart) {
        growing_ = true;
        grown_ = 0;
        growFrom_ = transform()->localScale();
    }
}

void DisableObject::PlayAnim(bool noAnim) {
    if (!noAnim) return;
    transform()->SetLocalScale(speedBoosterScale);
    StartCountdown();
}

void DisableObject::StartCountdown() {
    // A second start while one runs keeps the earlier end, as two waits would.
    remaining_ = counting_ ? std::min(remaining_, delayToDeactivate) : delayToDeactivate;
    counting_ = true;
}

void DisableObject::DisableObj() {
    transform()->SetLocalScale(engine::Vec3::Zero());
    gameObject()->SetActive(false);
}

void DisableObject::DeactivateObject() { gameObject()->SetActive(false); }

void DisableObject::Update() {
    const float dt = engine::Time::deltaTime();
    if (growing_) {
        grown_ += dt;
        // Capped at 1 so that a long frame does not overshoot finalScale; after 0.25 s the object
        // is halfway there from growFrom_.
        const float k = std::min(grown_ / kGrowSeconds, 1.0f);
        transform()->SetLocalScale(growFrom_ + (engine::Vec3::One() * finalScale - growFrom_) * k);
        growing_ = k < 1;
    }
    if (!counting_) return;
    remaining_ -= dt;
    if (remaining_ > 0) return;
    // Cleared before the race check, so an object whose time runs out after the stop is left
    // standing and not tested again each frame.
    counting_ = false;
    if (GamePlayManager::instance && GamePlayManager::instance->stopLevelGeneration) return;
    gameObject()->SetActive(false);
    transform()->SetLocalScale(engine::Vec3::Zero());
}

void DisableObject::OnDisable() {
    // Like a routine on an object that goes inactive: the countdown and the growth stop.
    counting_ = false;
    growing_ = false;
}
