/*
 * Plays the tick sound when a collider with the peg tag enters the trigger; without a sound
 * controller it stays silent.
 */
#include "game/progression/SpinWheelCollisionDetector.h"

#include "engine/GameObject.h"
#include "engine/ui/BoxCollider2D.h"
#include "game/services/SoundController.h"

void SpinWheelCollisionDetector::OnTriggerEnter2D(engine::BoxCollider2D* other) {
    if (!other || !other->gameObject()->CompareTag(kPegTag)) return;
    if (SoundController::instance) SoundController::instance->PlaySound(SoundController::instance->spinWheelTick, false);
}
