/*
 * Tracks the enabled cameras, picks the current one, and converts between window pixels and world
 * points. The shared list holds weak references, added in OnEnable and removed in OnDisable. The
 * member conversions pass this camera's matrices and the screen size to the static ones, which
 * work from their arguments alone.
 */
#include "engine/scene3d/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/platform/Screen.h"

namespace engine {
namespace {
// Built on first use, so it does not depend on the order in which static objects are initialized.
std::vector<WeakRef<Camera>>& Enabled() {
    static std::vector<WeakRef<Camera>> cameras;
    return cameras;
}
}  // namespace

Camera* Camera::Current() {
    Camera* first = nullptr;
    for (const auto& ref : Enabled()) {
        Camera* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        // Remembered only as a fallback, since a tagged camera may still come later in the list.
        if (!first) first = c;
    }
    return first;
}

void Camera::OnEnable() {
    auto& list = Enabled();
    std::erase_if(list, [](const WeakRef<Camera>& r) { return !r; });
    list.push_back(this);
}

void Camera::OnDisable() {
    std::erase_if(Enabled(), [this](const WeakRef<Camera>& r) { return !r || r.get() == this; });
}

float Camera::aspect() const { return Screen::width() / Screen::height(); }

Mat4 Camera::ViewMatrix() const {
    const Transform* t = transform();
    const Vec3 eye = t->position();
    return Mat4::LookAt(eye, eye + t->forward(), t->up());
}

Mat4 Camera::ProjectionMatrix() const { return Mat4::Perspective(fieldOfView_, aspect(), near_, far_); }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ScreenToWorldPoint({screen.x, screen.y}, screen.z, ViewMatrix(), ProjectionMatrix(), Screen::size());
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return WorldToScreenPoint(world, ViewMatrix(), ProjectionMatrix(), Screen::size());
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen, float distance, const Mat4& view, const Mat4& projection,
                                Vec2 screenSize) {
    // Maps pixels to -1..1, flipping y because pixel rows count downwards: in an 800 by 600
    // window, (400, 0) gives nx = 0 and ny = 1.
    const float nx = 2.0f * screen.x / screenSize.x - 1.0f;
    const float ny = 1.0f - 2.0f * screen.y / screenSize.y;
    // The pixel's ray in view space, from the near plane to the far plane; then the point of it at
    // the asked depth.
    const Mat4 invProj = projection.Inverse();
    const Vec3 a = invProj.MultiplyPoint({nx, ny, -1});
    const Vec3 b = invProj.MultiplyPoint({nx, ny, 1});
    const float dz = b.z - a.z;
    // Moves along the ray until its view-space z equals the distance. t is not limited to 0..1, so
    // depths outside the clip planes are extrapolated.
    const float t = std::fabs(dz) > 1e-9f ? (distance - a.z) / dz : 0.0f;
    const Vec3 p = a + (b - a) * t;
    return view.Inverse().MultiplyPoint(p);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, const Mat4& view, const Mat4& projection, Vec2 screenSize) {
    const Vec3 v = view.MultiplyPoint(world);
    const Vec3 ndc = projection.MultiplyPoint(v);
    // z comes from view space, not from the projected depth, so the result can be passed back to
    // ScreenToWorldPoint.
    return {(ndc.x + 1.0f) * 0.5f * screenSize.x, (1.0f - ndc.y) * 0.5f * screenSize.y, v.z};
}

}  // namespace engine
