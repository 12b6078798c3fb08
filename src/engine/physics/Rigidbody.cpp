/*
 * Passes a body's pose straight through to its object's transform, and tells the physics world
 * when the body starts or stops being simulated.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Vec3 Rigidbody::position() const { return transform()->position(); }
Quat Rigidbody::rotation() const { return transform()->rotation(); }
void Rigidbody::MovePosition(Vec3 p) { transform()->SetPosition(p); }
void Rigidbody::MoveRotation(Quat q) { transform()->SetRotation(q); }

void Rigidbody::OnEnable() {
    // Set before the call, so simulated() already gives the new value while BodiesChanged runs.
    simulated_ = true;
    Engine::Current().physics().BodiesChanged();
}

void Rigidbody::OnDisable() {
    simulated_ = false;
    Engine::Current().physics().BodiesChanged();
}

}  // namespace engine
