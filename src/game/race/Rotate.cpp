/*
 * Advances a stored angle seeded from the starting rotation, so x and z keep their initial values.
 */
#include "game/race/Rotate.h"

#include "engine/Engine.h"
#include "engine/Transform.h"

void Rotate::Start() { angle = transform()->localEulerAngles(); }

void Rotate::Update() {
    angle.y += 100.0f * engine::Time::deltaTime();
    transform()->SetLocalEulerAngles(angle);
}
