#pragma once
// A collider gives its object a shape for contacts: solid (collisions with contact points) or a
// trigger (entry and exit only). It takes part while its object is active and it is enabled.
// A collider with a rigid body on its object or an ancestor moves with that body; one without is
// static. Only pairs with at least one moving side, of different bodies, are tested.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/physics/Shapes.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Behaviour {
public:
    enum class Shape { Box, Sphere };

    bool isTrigger = false;
    Vec3 center;  // local offset of the shape from the object's origin

    Shape shape() const { return shape_; }
    // The body this collider moves with, or null.
    Rigidbody* attachedRigidbody() const;
    // The axis-aligned world bounds of the shape as it stands now.
    Vec3 boundsMin() const;
    Vec3 boundsMax() const;
    // Registration order in the physics world; contacts are reported in this order.
    uint32_t contactOrder() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit Collider(Shape shape) : shape_(shape) {}

private:
    friend class PhysicsWorld;
    Shape shape_;
    PhysicsWorld* world_ = nullptr;
    uint32_t id_ = 0;
    int slot_ = -1;
};

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Shape::Box) {}
    Vec3 size = Vec3::One();  // local size, scaled by the transform

    OrientedBox WorldBox() const;
};

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(Shape::Sphere) {}
    float radius = 0.5f;  // scaled by the largest axis of the transform's scale

    SphereShape WorldSphere() const;
};

}  // namespace engine
