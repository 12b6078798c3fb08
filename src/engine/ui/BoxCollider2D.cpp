/*
 * Works out a box's four corners in the world's x-y plane and tests two boxes for overlap by
 * looking for a separating axis. Corners are computed from the transform on each call, so moves
 * and turns need no notification. Enabling adds the box to the shared UISystem, and disabling
 * takes it out and releases the system.
 */
#include "engine/ui/BoxCollider2D.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
// Separating axis test for two convex quads.
bool Separated(const std::array<Vec2, 4>& a, const std::array<Vec2, 4>& b) {
    for (int i = 0; i < 4; ++i) {
        const Vec2 e = a[(i + 1) % 4] - a[i];
        const Vec2 axis{-e.y, e.x};
        // A zero-length edge, as on a box without width, has no normal to project on.
        if (axis.x == 0 && axis.y == 0) continue;
        float amin = 1e30f, amax = -1e30f, bmin = 1e30f, bmax = -1e30f;
        for (int k = 0; k < 4; ++k) {
            const float pa = a[k].x * axis.x + a[k].y * axis.y;
            const float pb = b[k].x * axis.x + b[k].y * axis.y;
            amin = std::min(amin, pa);
            amax = std::max(amax, pa);
            bmin = std::min(bmin, pb);
            bmax = std::max(bmax, pb);
        }
        // The comparison is strict, so touching counts as overlap: spans 0..2 and 2..3 are not
        // separated.
        if (amax < bmin || bmax < amin) return true;
    }
    return false;
}
}  // namespace

std::array<Vec2, 4> BoxCollider2D::WorldCorners() const {
    Vec2 lo, hi;
    const RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    // Both sides must be zero to use the rect; a size of (0, 5) gives a zero-width box.
    if (rt && size_.x == 0 && size_.y == 0) {
        const UIRect r = rt->rect();
        lo = r.min + offset_;
        hi = r.max() + offset_;
    } else {
        lo = offset_ - size_ * 0.5f;
        hi = offset_ + size_ * 0.5f;
    }
    const Mat4& m = transform()->localToWorldMatrix();
    auto w = [&](float x, float y) {
        const Vec3 p = m.MultiplyPoint({x, y, 0});
        return Vec2{p.x, p.y};
    };
    return {w(lo.x, lo.y), w(hi.x, lo.y), w(hi.x, hi.y), w(lo.x, hi.y)};
}

bool BoxCollider2D::Overlaps(const BoxCollider2D& other) const {
    const auto a = WorldCorners(), b = other.WorldCorners();
    // Each call tries the edge normals of its first quad, so both orders are needed.
    return !Separated(a, b) && !Separated(b, a);
}

void BoxCollider2D::OnEnable() {
    system_ = UISystem::Acquire();
    system_->AddCollider(this);
}

void BoxCollider2D::OnDisable() {
    if (!system_) return;
    UISystem* s = system_;
    system_ = nullptr;
    s->RemoveCollider(this);
    s->Release();
}

}  // namespace engine
