/*
 * Finds which colliders touch and tells the receivers what changed. Each collider holds a slot in
 * entries_, and order_ lists the occupied slots by their lowest z. Step refreshes the bounds,
 * sweeps order_ into next_, merges that with pairs_ into events and only then calls out. Callbacks
 * may come back in through Add and Remove, so a pair's `begun` flag records whether an end is
 * owed. Ends caused by Remove are queued in pendingEnds_ and delivered before the outermost Remove
 * returns.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// The first id fills the upper 32 bits, so keys sort by the first collider and then by the second:
// (1, 9) comes before (2, 5). Callers pass the smaller id first; otherwise one pair would have two
// keys.
uint64_t PairKey(const Collider* a, const Collider* b) {
    return (static_cast<uint64_t>(a->contactOrder()) << 32) | b->contactOrder();
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
    entries_.reserve(256);
    order_.reserve(256);
    pairs_.reserve(64);
    next_.reserve(64);
    events_.reserve(64);
    pendingEnds_.reserve(16);
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Current() { return Engine::Current().physics(); }

void PhysicsWorld::Add(Collider* c) {
    if (c->slot_ >= 0) return;
    // The id is given once and survives disabling, so a collider that comes back keeps its place
    // in the reporting order. The slot may differ each time.
    if (c->id_ == 0) c->id_ = nextId_++;
    int slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<int>(entries_.size());
        entries_.emplace_back();
        // Every slot may come free at once: room for that now, so removing allocates nothing.
        freeSlots_.reserve(entries_.capacity());
    }
    c->slot_ = slot;
    Entry& e = entries_[static_cast<size_t>(slot)];
    e = Entry{};
    e.collider = c;
    e.body = c->attachedRigidbody();
    UpdateBounds(e);
    // Into the sweep order at its place, so the next step's sort has nothing to move.
    auto at = std::upper_bound(order_.begin(), order_.end(), e.min.z,
                               [this](float z, int s) { return z < entries_[static_cast<size_t>(s)].min.z; });
    order_.insert(at, slot);
}

void PhysicsWorld::Remove(Collider* c) {
    if (c->slot_ < 0) return;
    const int slot = c->slot_;
    c->slot_ = -1;
    entries_[static_cast<size_t>(slot)] = Entry{};
    freeSlots_.push_back(slot);
    order_.erase(std::find(order_.begin(), order_.end(), slot));
    // Its contacts end now; those whose begin was not delivered yet simply vanish.
    for (const Pair& p : pairs_)
        if ((p.a == c || p.b == c) && p.begun) pendingEnds_.push_back({false, p});
    std::erase_if(pairs_, [c](const Pair& p) { return p.a == c || p.b == c; });
    // Runs last, when the collider has left every list, so a callback that asks AreTouching
    // already gets false.
    DrainEnds();
}

bool PhysicsWorld::AreTouching(const Collider* a, const Collider* b) const {
    // Swaps only the local pointers, so callers may name the two in either order.
    if (a->contactOrder() > b->contactOrder()) std::swap(a, b);
    const uint64_t key = PairKey(a, b);
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key, [](const Pair& p, uint64_t k) { return p.key < k; });
    return it != pairs_.end() && it->key == key;
}

// Refreshes the body cached in each entry, which the sweep compares to skip pairs that share one.
// Step calls this only after BodiesChanged; a collider that joins gets its body in Add.
void PhysicsWorld::ResolveBodies() {
    bodiesDirty_ = false;
    for (int slot : order_) {
        Entry& e = entries_[static_cast<size_t>(slot)];
        e.body = e.collider->attachedRigidbody();
    }
}

void PhysicsWorld::UpdateBounds(Entry& e) {
    Vec3 extent;
    if (e.collider->shape() == Collider::Shape::Sphere) {
        e.sphere = static_cast<const SphereCollider*>(e.collider)->WorldSphere();
        extent = {e.sphere.radius, e.sphere.radius, e.sphere.radius};
        e.min = e.sphere.center - extent;
        e.max = e.sphere.center + extent;
        return;
    }
    e.box = static_cast<const BoxCollider*>(e.collider)->WorldBox();
    extent = BoundsExtent(e.box);
    e.min = e.box.center - extent;
    e.max = e.box.center + extent;
}

bool PhysicsWorld::Test(const Entry& x, const Entry& y, Pair& out) const {
    // The earlier registered collider is side a, so the manifold does not depend on the sweep.
    const bool swap = x.collider->contactOrder() > y.collider->contactOrder();
    const Entry& a = swap ? y : x;
    const Entry& b = swap ? x : y;
    out.trigger = a.collider->isTrigger || b.collider->isTrigger;
    ContactManifold* m = out.trigger ? nullptr : &out.manifold;
    const bool aBox = a.collider->shape() == Collider::Shape::Box;
    const bool bBox = b.collider->shape() == Collider::Shape::Box;
    bool hit;
    if (aBox && bBox) {
        hit = Overlap(a.box, b.box, m);
    } else if (!aBox && bBox) {
        hit = Overlap(a.sphere, b.box, m);
    } else if (aBox) {
        hit = Overlap(b.sphere, a.box, m);
        // Here the box is side a but the sphere is passed first, so the normal comes back pointing
        // from b to a and is turned round to match the other cases.
        if (hit && m) m->normal = -m->normal;
    } else {
        hit = Overlap(a.sphere, b.sphere, m);
    }
    if (!hit) return false;
    // Step reuses one candidate for all its tests, so the count of an earlier solid pair could
    // still be in it.
    if (out.trigger) out.manifold.count = 0;
    out.key = PairKey(a.collider, b.collider);
    out.a = a.collider;
    out.b = b.collider;
    GameObject* ga = a.body ? a.body->gameObject() : nullptr;
    GameObject* gb = b.body ? b.body->gameObject() : nullptr;
    // Kept only when the body sits on another object, so DeliverSide does not call the same
    // receivers twice.
    out.bodyObjectA = ga != a.collider->gameObject() ? ga : nullptr;
    out.bodyObjectB = gb != b.collider->gameObject() ? gb : nullptr;
    out.begun = false;
    return true;
}

// The pointer leads into pairs_ and holds only until that list changes, which a Remove inside a
// callback can do.
PhysicsWorld::Pair* PhysicsWorld::FindPair(uint64_t key) {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key, [](const Pair& p, uint64_t k) { return p.key < k; });
    return (it != pairs_.end() && it->key == key) ? &*it : nullptr;
}

void PhysicsWorld::Step() {
    if (bodiesDirty_) ResolveBodies();
    for (int slot : order_) UpdateBounds(entries_[static_cast<size_t>(slot)]);
    // Insertion sort: the order from the last step is nearly right.
    for (size_t i = 1; i < order_.size(); ++i) {
        const int s = order_[i];
        const float z = entries_[static_cast<size_t>(s)].min.z;
        size_t j = i;
        while (j > 0 && entries_[static_cast<size_t>(order_[j - 1])].min.z > z) {
            order_[j] = order_[j - 1];
            --j;
        }
        order_[j] = s;
    }

    next_.clear();
    const size_t n = order_.size();
    Pair candidate;
    for (size_t i = 0; i < n; ++i) {
        const Entry& x = entries_[static_cast<size_t>(order_[i])];
        for (size_t j = i + 1; j < n; ++j) {
            const Entry& y = entries_[static_cast<size_t>(order_[j])];
            // The slots are sorted by lowest z, so once one starts beyond x's far end all later
            // ones do too.
            if (y.min.z > x.max.z) break;
            if (x.body == y.body) continue;  // both static, or one body
            if (y.min.x > x.max.x || x.min.x > y.max.x || y.min.y > x.max.y || x.min.y > y.max.y) continue;
            if (Test(x, y, candidate)) next_.push_back(candidate);
        }
    }
    std::sort(next_.begin(), next_.end(), [](const Pair& p, const Pair& q) { return p.key < q.key; });

    // What changed, in pair order; pairs that go on keep whether their begin was delivered.
    events_.clear();
    // Merges two lists sorted by key. With old keys {3, 5} and new keys {5, 8}, 3 ends, 5 goes on
    // and 8 begins.
    size_t oi = 0, ni = 0;
    while (oi < pairs_.size() || ni < next_.size()) {
        if (ni == next_.size() || (oi < pairs_.size() && pairs_[oi].key < next_[ni].key)) {
            // A pair whose begin was never delivered ends silently, since no receiver knows of it.
            if (pairs_[oi].begun) events_.push_back({false, pairs_[oi]});
            ++oi;
        } else if (oi == pairs_.size() || next_[ni].key < pairs_[oi].key) {
            events_.push_back({true, next_[ni]});
            ++ni;
        } else {
            // Test creates every pair with begun = false, so without this copy a lasting contact
            // would begin again on each step.
            next_[ni].begun = pairs_[oi].begun;
            next_[ni].trigger = pairs_[oi].trigger;  // a pair keeps its kind until it ends
            if (!next_[ni].begun) events_.push_back({true, next_[ni]});
            ++oi;
            ++ni;
        }
    }
    // Swapped before any callback runs, so AreTouching and Remove work on the new contacts. The
    // sweep is over by now, which lets Add and Remove change order_ and entries_.
    pairs_.swap(next_);

    // Callbacks may switch colliders off (their ends are delivered at once and their pending
    // begins dropped) or on (they join the next step).
    for (size_t k = 0; k < events_.size(); ++k) {
        if (events_[k].begin) {
            Pair* live = FindPair(events_[k].pair.key);
            // No live pair means that an earlier callback in this loop removed one of the
            // colliders.
            if (!live || live->begun) continue;
            // Set before delivery, so that a collider disabled inside its own begin callback still
            // gets the matching end.
            live->begun = true;
        }
        const Event ev = events_[k];
        Deliver(ev);
    }
    events_.clear();
}

void PhysicsWorld::DrainEnds() {
    if (draining_) return;  // an end delivered from an end: the outer loop gets to it
    draining_ = true;
    // The size is read again on each pass, because callbacks may queue more ends.
    for (size_t k = 0; k < pendingEnds_.size(); ++k) {
        // A copy, since a callback that removes another collider can grow pendingEnds_ and move
        // its elements.
        const Event ev = pendingEnds_[k];
        Deliver(ev);
    }
    pendingEnds_.clear();
    draining_ = false;
}

void PhysicsWorld::Deliver(const Event& ev) {
    DeliverSide(ev, true);
    DeliverSide(ev, false);
}

void PhysicsWorld::DeliverSide(const Event& ev, bool sideA) {
    const Pair& p = ev.pair;
    Collider* self = sideA ? p.a : p.b;
    Collider* other = sideA ? p.b : p.a;
    // Tested for each side, as callbacks on the first side may have destroyed either collider.
    if (!self->IsAlive() || !other->IsAlive()) return;

    Collision collision;
    if (!p.trigger) {
        collision.collider = other;
        collision.rigidbody = other->attachedRigidbody();
        collision.gameObject = other->gameObject();
        collision.transform = other->transform();
        if (ev.begin) {
            collision.contactCount = p.manifold.count;
            // The stored normal points from a to b, while a receiver is given the one pointing
            // towards itself, so side a gets it negated. Depth changes sign too: an overlap of 0.1
            // is reported as a separation of -0.1.
            const Vec3 normal = sideA ? -p.manifold.normal : p.manifold.normal;
            for (int i = 0; i < p.manifold.count; ++i)
                collision.contacts[i] = {p.manifold.points[i], normal, -p.manifold.depth, self, other};
        }
    }
    const char* hook = p.trigger ? (ev.begin ? "OnTriggerEnter" : "OnTriggerExit")
                                 : (ev.begin ? "OnCollisionEnter" : "OnCollisionExit");
    // The second entry is null when there is no body or when it sits on the collider's own object.
    GameObject* objects[2] = {self->gameObject(), (sideA ? p.bodyObjectA : p.bodyObjectB).get()};
    for (GameObject* go : objects) {
        if (!go) continue;
        // By index: a callback may add components.
        for (size_t i = 0; i < go->components().size(); ++i) {
            Behaviour* b = go->components()[i].get();
            // Behaviour and ContactReceiver are separate bases, so only a dynamic_cast can cross
            // from one to the other; it gives null for components that take no contacts.
            auto* r = dynamic_cast<ContactReceiver*>(b);
            if (!r) continue;
            Engine::SafeCall(b, hook, [&] {
                if (p.trigger) {
                    ev.begin ? r->OnTriggerEnter(other) : r->OnTriggerExit(other);
                } else {
                    ev.begin ? r->OnCollisionEnter(collision) : r->OnCollisionExit(collision);
                }
            });
        }
    }
}

}  // namespace engine
