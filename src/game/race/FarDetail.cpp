/*
 * Chooses one of three meshes for the watched object each late frame, from its depth in the view
 * and the eye's place in its own space, and assigns the mesh only when it changes.
 */
#include "game/race/FarDetail.h"

#include <cmath>

#include "engine/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"

void FarDetail::LateUpdate() {
    engine::MeshRenderer* target = target_.get();
    const engine::Camera* cam = engine::Camera::Current();
    if (!target || !cam || !nearMesh || !farMesh) return;
    const engine::Transform* eye = cam->transform();
    const engine::Transform* body = target->transform();
    const engine::Vec3 toEye = eye->position() - body->position();
    const float depth = -engine::Vec3::Dot(toEye, eye->forward());
    // Where the eye is in the object's own space: behind is -z, up is +y.
    const engine::Vec3 local = body->rotation().Inverse() * toEye;
    const float length = local.Length();
    // Compares without an arccosine: -local.z / length is the cosine of the angle off straight
    // behind.
    const bool behind = viewCone >= 180 || -local.z >= length * std::cos(viewCone * engine::kDeg2Rad);
    const bool seenAsMade = behind && local.y >= minEyeHeight;
    bool far = target->mesh == farMesh;  // within the band it stays as it is
    // With the default depth and band, the far version goes below 76 and comes in above 84.
    if (!seenAsMade || depth < farDepth - band)
        far = false;
    else if (depth > farDepth + band)
        far = true;
    const bool back = backMesh && seenAsMade && length >= backDistance;
    const std::shared_ptr<const engine::Mesh>& shown = far ? farMesh : back ? backMesh : nearMesh;
    if (target->mesh != shown) target->mesh = shown;
}
