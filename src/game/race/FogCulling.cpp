#include "game/race/FogCulling.h"

#include <algorithm>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"

void FogCulling::Watch(engine::MeshRenderer* mesh) {
    if (!mesh) return;
    Watched w;
    w.mesh = mesh;
    watched_.push_back(w);
}

void FogCulling::LateUpdate() {
    const engine::Camera* cam = engine::Camera::Current();
    if (!cam) return;
    const engine::Transform* eye = cam->transform();
    const engine::Vec3 from = eye->position(), along = eye->forward();
    for (Watched& w : watched_) {
        engine::MeshRenderer* target = w.mesh.get();
        if (!target || !target->mesh || !target->gameObject()->activeInHierarchy()) continue;
        const engine::Mesh& mesh = *target->mesh;
        if (w.boundsOf != mesh.id() || w.boundsVersion != mesh.version()) {
            mesh.Bounds(w.lo, w.hi);
            w.boundsOf = mesh.id();
            w.boundsVersion = mesh.version();
        }
        const engine::Mat4 m = target->transform()->localToWorldMatrix();
        // The fog grows with the depth along the view, not with the distance.
        float nearest = std::numeric_limits<float>::max();
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vec3 p{
                corner & 1 ? w.hi.x : w.lo.x, corner & 2 ? w.hi.y : w.lo.y, corner & 4 ? w.hi.z : w.lo.z};
            nearest = std::min(nearest, engine::Vec3::Dot(m.MultiplyPoint(p) - from, along));
        }
        target->SetEnabled(nearest < fogEnd + margin);
    }
}
