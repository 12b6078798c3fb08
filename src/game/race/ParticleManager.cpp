/*
 * Places and plays the race's shared particle systems through one registered manager. Speed lines
 * and collision sparks are attached to the given parent, while confetti only takes its position
 * from it. Speed lines are the one effect that can be stopped here.
 */
#include "game/race/ParticleManager.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/scene3d/ParticleSystem.h"

void ParticleManager::Awake() {
    if (instance && instance != this) {
        engine::GameObject::Destroy(this);
        return;
    }
    instance = this;
}

void ParticleManager::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here and must leave the first manager
    // registered.
    if (instance == this) instance = nullptr;
}

void ParticleManager::PlayParticle(ParticleType particleType, engine::Transform* parent, engine::Vec3 position) {
    switch (particleType) {
        case ParticleType::SPEED_LINES:
            if (!speedLines) return;
            speedLines->transform()->SetParent(parent, true);
            // Set after the parenting, so the offset counts from the new parent.
            speedLines->transform()->SetLocalPosition({0, -4, 100});
            speedLines->Play();
            break;
        case ParticleType::CAR_COLLIDE:
            if (!carCollide) return;
            carCollide->transform()->SetParent(parent, true);
            carCollide->transform()->SetPosition(position - engine::Vec3{0, 0, 0.5f});
            carCollide->Play();
            break;
        case ParticleType::CELEBRATION_CONFETTI:
            if (!celebrationConfetti || !parent) return;
            // The parent is dereferenced here, hence its null check above.
            celebrationConfetti->transform()->SetPosition(parent->position() + engine::Vec3{0, 2, 0});
            celebrationConfetti->Play();
            break;
        case ParticleType::BOOSTER_PARTICLE:
            break;
    }
}

void ParticleManager::StopParticle(ParticleType particleType) {
    if (particleType == ParticleType::SPEED_LINES && speedLines) speedLines->Stop();
}
