#pragma once
// What a behaviour hears about contacts. A behaviour that wants contact callbacks also derives
// from ContactReceiver; the physics world calls every receiver on the collider's object and, when
// the collider belongs to a rigid body on another object, on the body's object too.
//
// Every begin is followed by exactly one end: when the contact stops, and also when either
// collider is disabled, deactivated or destroyed while touching (the end then comes from inside
// that OnDisable). Receivers hear contacts whether or not they are enabled themselves.
#include <string>

#include "engine/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vec3 point;         // world position, halfway into the overlap
    Vec3 normal;        // unit, from the other collider towards this one
    float separation;   // negative: how deep the two overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// A contact between two solid colliders, seen from one of them: everything names the other side.
struct Collision {
    static constexpr int kMaxContacts = 9;  // the middle of the patch, then its corners
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // its body, or null for a static collider
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    int contactCount = 0;  // 0 in an end callback
    ContactPoint contacts[kMaxContacts];

    const ContactPoint& GetContact(int index) const { return contacts[index]; }
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const { return tag() == t; }
};

class ContactReceiver {
public:
    virtual ~ContactReceiver() = default;
    // Two solid colliders began or stopped touching.
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    // A collider and a trigger began or stopped overlapping; `other` is the other side.
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
};

}  // namespace engine
