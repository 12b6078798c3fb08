/*
 * Sets up the level generator and a hook that dresses each segment as it is created. The segment's
 * mesh and both side barriers are registered with one shared fog culler on the way.
 */
#include "content/race/areas/RoadArea.h"

#include "content/race/RaceArt.h"
#include "content/race/RaceLayout.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/road/LevelGenerator.h"
#include "engine/road/LevelSegment.h"
#include "engine/scene3d/MeshRenderer.h"
#include "game/race/FogCulling.h"

using namespace engine;
namespace L = content::race_layout;

namespace content::race_areas {

Road BuildRoad() {
    const RaceArt& art = RaceArt::Get();
    Road r;
    r.generator = GameObject::Create("LevelGenerator")->AddComponent<LevelGenerator>();
    r.generator->segmentLength = art.segmentLength;
    // Past the fog's end, which the road reaches ahead, its pieces are not drawn.
    auto* fog = GameObject::Create("RoadFogCulling")->AddComponent<FogCulling>();
    fog->fogEnd = L::kFogEnd;
    // Registers a mesh with the culler and hands it back, so that the caller can set its mesh in
    // the same statement.
    const auto hideInFog = [fog](MeshRenderer* mesh) {
        fog->Watch(mesh);
        return mesh;
    };
    // The hook runs after this function has returned, so the local lambda is copied into it.
    r.generator->onSegmentCreated = [&art, hideInFog](LevelSegment& s) {
        Transform* t = s.transform();
        hideInFog(s.gameObject()->AddComponent<MeshRenderer>())->mesh = art.roadSegment;
        for (float side : {-1.0f, 1.0f}) {
            GameObject* b = GameObject::Create(side < 0 ? "SideBlockerLeft" : "SideBlockerRight", t);
            b->SetTag("SideBlocker");
            b->transform()->SetLocalPosition({side * L::kBarrierX, 0, 0});
            hideInFog(b->AddComponent<MeshRenderer>())->mesh = art.barriers[side < 0 ? 0 : 1];
            auto* c = b->AddComponent<BoxCollider>();
            // Shifted by half its size, the box covers heights 0 to 1.2 and the segment's whole
            // length from its origin.
            c->size = {0.4f, 1.2f, art.segmentLength};
            c->center = {0, 0.6f, art.segmentLength / 2};
        }
    };
    return r;
}

}  // namespace content::race_areas
