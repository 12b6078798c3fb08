/*
 * Restarts a countdown on every enable and switches its object off by time alone, so `seconds` has
 * to cover the longest effect.
 */
#include "content/rewards/CelebrationBurst.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/scene3d/ParticleSystem.h"

namespace content {

void CelebrationBurst::OnEnable() {
    left_ = seconds;
    for (engine::ParticleSystem* p : effects)
        if (p) p->Play();
}

void CelebrationBurst::Update() {
    left_ -= engine::Time::deltaTime();
    if (left_ <= 0) gameObject()->SetActive(false);
}

}  // namespace content
