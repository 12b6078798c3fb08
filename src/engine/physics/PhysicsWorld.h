#pragma once
// The contact pass of one engine. The engine runs Step on every physics step (0.02 s), after
// FixedUpdate, when the bodies of that step have moved. Colliders join while they are enabled.
//
// Broad phase: every collider's world bounds, kept sorted along z (the road's axis; the order
// barely changes between steps, so an insertion sort keeps it cheap), swept for overlapping
// bounds; narrow phase: the exact shape tests of Shapes.h. Changes are reported in the order of
// the pair (the colliders' registration order), never in the order of memory or of the sweep, so
// the same scene gives the same callbacks in the same order. Nothing allocates once the lists
// have grown to the scene's size.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Object.h"
#include "engine/physics/Shapes.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current engine's world.
    static PhysicsWorld& Current();

    // Finds the contacts of every collider as it stands now and calls the receivers for the
    // contacts that began and ended since the last step.
    void Step();

    size_t colliderCount() const { return order_.size(); }
    // Pairs touching or overlapping after the last step (or removal).
    size_t contactCount() const { return pairs_.size(); }
    bool AreTouching(const Collider* a, const Collider* b) const;

    // Used by colliders and bodies.
    void Add(Collider* c);
    void Remove(Collider* c);
    void BodiesChanged() { bodiesDirty_ = true; }

private:
    struct Entry {
        Collider* collider = nullptr;
        Rigidbody* body = nullptr;
        Vec3 min, max;
        OrientedBox box;
        SphereShape sphere;
    };
    struct Pair {
        uint64_t key;
        Collider* a;  // the earlier registered
        Collider* b;
        WeakRef<GameObject> bodyObjectA;  // the body's object when it is not the collider's own
        WeakRef<GameObject> bodyObjectB;
        bool trigger;
        bool begun;  // the begin was delivered; an end is owed
        ContactManifold manifold;
    };
    struct Event {
        bool begin;
        Pair pair;
    };

    void ResolveBodies();
    void UpdateBounds(Entry& e);
    bool Test(const Entry& x, const Entry& y, Pair& out) const;
    Pair* FindPair(uint64_t key);
    void Deliver(const Event& ev);
    void DeliverSide(const Event& ev, bool sideA);
    void DrainEnds();

    std::vector<Entry> entries_;  // by slot
    std::vector<int> freeSlots_;
    std::vector<int> order_;  // slots sorted by bounds min z
    std::vector<Pair> pairs_;  // touching now, sorted by key
    std::vector<Pair> next_;
    std::vector<Event> events_;
    std::vector<Event> pendingEnds_;  // from removals
    bool draining_ = false;
    bool bodiesDirty_ = false;
    uint32_t nextId_ = 1;
};

}  // namespace engine
