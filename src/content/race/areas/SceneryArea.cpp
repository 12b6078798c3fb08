/*
 * Creates the scenery pools and the two single set pieces, then hands them to the
 * EnvironmentManager that places them. The pools only receive a recipe for making a copy here,
 * while the ramp and the finish arch are built at once and left switched off. Both are also
 * returned, so the caller and the dresser share the same objects.
 */
#include "content/race/areas/SceneryArea.h"

#include <string>

#include "content/race/RaceArt.h"
#include "content/race/RaceLayout.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene3d/MeshRenderer.h"
#include "game/race/DisableObject.h"
#include "game/race/EnvironmentManager.h"
#include "game/race/ObjectPooler.h"

using namespace engine;
namespace L = content::race_layout;

namespace content::race_areas {
namespace {

// A pool of copies of one scenery mesh; each copy carries its timer and, for pickups, a trigger.
ObjectPooler* Pool(const std::string& kind, RaceArt::MeshPtr mesh, int amount, const char* tag = "",
                   bool trigger = false) {
    auto* pool = GameObject::Create(kind + "Pool")->AddComponent<ObjectPooler>();
    pool->amountToPool = amount;
    // The recipe is kept by the pool and used after this call, so it captures by value. The tag is
    // still a bare pointer and must outlive the pool, as string literals do.
    pool->objectToPool = [kind, mesh, tag, trigger] {
        GameObject* o = GameObject::Create(kind);
        o->SetTag(tag);
        o->AddComponent<MeshRenderer>()->mesh = mesh;
        auto* d = o->AddComponent<DisableObject>();
        d->delayToDeactivate = L::kSceneryLife;
        d->canAnimationOnStart = true;
        // A copy starts at scale zero and stays invisible until something scales it up.
        o->transform()->SetLocalScale(Vec3::Zero());
        if (trigger) {
            auto* c = o->AddComponent<BoxCollider>();
            c->isTrigger = true;
            // Raised by 1, the 2-high box stands on the ground instead of being half sunk in it.
            c->size = {10, 2, 8};
            c->center = {0, 1, 0};
        }
        return o;
    };
    return pool;
}

// Builds a one-off trigger object, inactive until it is needed.
GameObject* Single(const std::string& name, const char* tag, RaceArt::MeshPtr mesh, Vec3 triggerSize, Vec3 centre) {
    GameObject* o = GameObject::Create(name);
    o->SetTag(tag);
    o->AddComponent<MeshRenderer>()->mesh = mesh;
    auto* c = o->AddComponent<BoxCollider>();
    c->isTrigger = true;
    c->size = triggerSize;
    c->center = centre;
    o->SetActive(false);
    return o;
}

}  // namespace

Scenery BuildScenery() {
    const RaceArt& art = RaceArt::Get();
    Scenery s;
    s.dresser = GameObject::Create("EnvironmentManager")->AddComponent<EnvironmentManager>();
    EnvironmentManager* d = s.dresser;
    d->treePooler = Pool("Tree", art.tree, L::kTreePool);
    d->rockPooler = Pool("Rock", art.rock, L::kRockPool);
    for (int k = 0; k < RaceArt::kHouseKinds; ++k)
        d->housePooler.push_back(Pool("House" + std::to_string(k), art.houses[size_t(k)], L::kHousePool));
    for (int k = 0; k < RaceArt::kBarrelKinds; ++k)
        d->barrelsPooler.push_back(Pool("Barrel" + std::to_string(k), art.barrels[size_t(k)], L::kBarrelPool));
    // Lamps join the barrel pools as the last entry, at index kBarrelKinds, and are told apart by
    // their tag.
    d->barrelsPooler.push_back(Pool("Lamp", art.lamp, L::kBarrelPool, "SpotLight"));
    d->boosterPooler = Pool("SpeedBooster", art.booster, L::kBoosterPool, "SpeedMultiplier", true);
    s.ramp = Single("JumpRamp", "JumpHolder", art.ramp, {12, 2, 8}, {0, 1, 0});
    s.finish = Single("FinishLine", "LevelFinished", art.finishArch, {24, 10, 1}, {0, 5, 0});
    // The dresser's speedIncreaser is the jump ramp; the boosters come from their own pool above.
    d->speedIncreaser = s.ramp;
    d->endGameObject = s.finish;
    return s;
}

}  // namespace content::race_areas
