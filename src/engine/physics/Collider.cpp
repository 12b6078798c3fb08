/*
 * Derives a collider's world shape and bounds from its transform, and joins it to the physics
 * world while it is enabled. The world found on enabling is remembered, so disabling removes the
 * collider from that same one. Both bounds methods pick the derived class by shape_, which must
 * therefore match the real type.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// The world matrix's columns without the perspective divide of MultiplyPoint.
Vec3 Column(const Mat4& m, int c) { return {m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]}; }

}  // namespace

const std::string& Collision::tag() const {
    // Gives the returned reference something lasting to refer to when there is no object.
    static const std::string none;
    return gameObject ? gameObject->tag() : none;
}

Rigidbody* Collider::attachedRigidbody() const {
    // The search starts at the collider's own object. A body that is not simulated is passed over,
    // and the search goes on to the ancestors.
    for (const Transform* t = transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->simulated()) return rb;
    return nullptr;
}

void Collider::OnEnable() {
    world_ = &Engine::Current().physics();
    world_->Add(this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(this);
}

Vec3 Collider::boundsMin() const {
    if (shape_ == Shape::Sphere) {
        const SphereShape s = static_cast<const SphereCollider*>(this)->WorldSphere();
        return s.center - Vec3{s.radius, s.radius, s.radius};
    }
    const OrientedBox b = static_cast<const BoxCollider*>(this)->WorldBox();
    return b.center - BoundsExtent(b);
}

Vec3 Collider::boundsMax() const {
    if (shape_ == Shape::Sphere) {
        const SphereShape s = static_cast<const SphereCollider*>(this)->WorldSphere();
        return s.center + Vec3{s.radius, s.radius, s.radius};
    }
    const OrientedBox b = static_cast<const BoxCollider*>(this)->WorldBox();
    return b.center + BoundsExtent(b);
}

OrientedBox BoxCollider::WorldBox() const {
    const Mat4& m = transform()->localToWorldMatrix();
    OrientedBox b;
    const Vec3 c0 = Column(m, 0), c1 = Column(m, 1), c2 = Column(m, 2);
    b.center = c0 * center.x + c1 * center.y + c2 * center.z + Column(m, 3);
    const float l0 = c0.Length(), l1 = c1.Length(), l2 = c2.Length();
    // An axis scaled to almost nothing cannot be normalised, so a fixed unit axis stands in while
    // the half size stays near zero.
    b.axis[0] = l0 > 1e-9f ? c0 / l0 : Vec3::Right();
    b.axis[1] = l1 > 1e-9f ? c1 / l1 : Vec3::Up();
    b.axis[2] = l2 > 1e-9f ? c2 / l2 : Vec3::Forward();
    // The column lengths carry the scale: size 1 at x scale 2 gives a half size of 1. A negative
    // size gives the same box as a positive one.
    b.half = {std::fabs(size.x) * 0.5f * l0, std::fabs(size.y) * 0.5f * l1, std::fabs(size.z) * 0.5f * l2};
    return b;
}

SphereShape SphereCollider::WorldSphere() const {
    const Mat4& m = transform()->localToWorldMatrix();
    const Vec3 c0 = Column(m, 0), c1 = Column(m, 1), c2 = Column(m, 2);
    SphereShape s;
    s.center = c0 * center.x + c1 * center.y + c2 * center.z + Column(m, 3);
    // Stays a sphere under uneven scale by taking the largest: radius 0.5 at scale (1, 3, 2)
    // becomes 1.5.
    s.radius = std::fabs(radius) * std::max({c0.Length(), c1.Length(), c2.Length()});
    return s;
}

}  // namespace engine
