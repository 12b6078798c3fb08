#include "game/race/FarDetail.h"

#include "engine/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"

void FarDetail::LateUpdate() {
    engine::MeshRenderer* target = target_.get();
    const engine::Camera* cam = engine::Camera::Current();
    if (!target || !cam || !nearMesh || !farMesh) return;
    const engine::Transform* eye = cam->transform();
    const float depth = engine::Vec3::Dot(target->transform()->position() - eye->position(), eye->forward());
    const bool far = target->mesh == farMesh;
    if (!far && depth > farDepth + band) {
        target->mesh = farMesh;
    } else if (far && depth < farDepth - band) {
        target->mesh = nearMesh;
    }
}
