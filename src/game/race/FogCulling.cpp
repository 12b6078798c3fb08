/*
 * Tests each live, active watched mesh once per late frame, projecting its eight bounds corners
 * onto the camera's forward axis and letting the nearest decide whether it draws. Destroyed meshes
 * stay in the list and are passed over.
 */
#include "game/race/FogCulling.h"

#include <algorithm>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"

void FogCulling::Watch(engine::MeshRenderer* mesh) {
    if (mesh) watched_.emplace_back(mesh);
}

void FogCulling::LateUpdate() {
    const engine::Camera* cam = engine::Camera::Current();
    if (!cam) return;
    const engine::Transform* eye = cam->transform();
    const engine::Vec3 from = eye->position(), along = eye->forward();
    for (const engine::WeakRef<engine::MeshRenderer>& watched : watched_) {
        engine::MeshRenderer* target = watched.get();
        if (!target || !target->mesh || !target->gameObject()->activeInHierarchy()) continue;
        engine::Vec3 lo, hi;
        target->mesh->Bounds(lo, hi);
        const engine::Mat4 m = target->transform()->localToWorldMatrix();
        // The fog grows with the depth along the view, not with the distance.
        float nearest = std::numeric_limits<float>::max();
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of corner pick low or high per axis: 5 (binary 101) gives hi.x, lo.y,
            // hi.z.
            const engine::Vec3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
            nearest = std::min(nearest, engine::Vec3::Dot(m.MultiplyPoint(p) - from, along));
        }
        // Fog end 200 with margin 20: 219 stays on, 220 goes off.
        target->SetEnabled(nearest < fogEnd + margin);
    }
}
