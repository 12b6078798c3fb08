#include "game/race/FogCulling.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"

void FogCulling::LateUpdate() {
    const engine::Camera* cam = engine::Camera::Current();
    if (!target || !target->mesh || !cam) return;
    engine::Vec3 centre;
    float radius = 0;
    target->mesh->BoundingSphere(centre, radius);
    const engine::Mat4 m = target->transform()->localToWorldMatrix();
    const float scale = std::max({engine::Vec3{m(0, 0), m(1, 0), m(2, 0)}.Length(),
                                  engine::Vec3{m(0, 1), m(1, 1), m(2, 1)}.Length(),
                                  engine::Vec3{m(0, 2), m(1, 2), m(2, 2)}.Length()});
    const engine::Transform* eye = cam->transform();
    // The fog grows with the depth along the view, not with the distance.
    const float nearest = engine::Vec3::Dot(m.MultiplyPoint(centre) - eye->position(), eye->forward()) - radius * scale;
    target->SetEnabled(nearest < fogEnd + margin);
}
