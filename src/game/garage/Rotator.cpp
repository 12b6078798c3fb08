/*
 * Scales the turn by frame time, so speed ignores frame rate.
 */
#include "game/garage/Rotator.h"

#include "engine/Engine.h"
#include "engine/Transform.h"

void Rotator::Update() { transform()->Rotate({0, degreesPerSecond * engine::Time::deltaTime(), 0}); }
