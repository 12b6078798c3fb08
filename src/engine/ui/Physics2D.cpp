/*
 * Compares this step's overlapping pairs with the last step's and reports the differences, exits
 * first and then enters. All overlaps are found before any handler runs, so what handlers move or
 * destroy does not alter the pairs of the current step. Pairs are kept as weak references because
 * a collider may be gone by the next step.
 */
#include "engine/ui/Physics2D.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/ITrigger2DHandler.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
// Handlers may add, remove or destroy components, so the targets are gathered as weak references
// first and looked up again before each call. Once `other` is gone, the remaining handlers hear
// nothing.
void Tell(BoxCollider2D* self, BoxCollider2D* other, bool enter) {
    std::vector<WeakRef<Behaviour>> targets;
    for (const auto& c : self->gameObject()->components())
        if (dynamic_cast<ITrigger2DHandler*>(c.get())) targets.emplace_back(c.get());
    WeakRef<BoxCollider2D> otherRef(other);
    for (auto& ref : targets) {
        Behaviour* b = ref.get();
        BoxCollider2D* o = otherRef.get();
        if (!b || !o || !b->isActiveAndEnabled()) continue;
        auto* h = dynamic_cast<ITrigger2DHandler*>(b);
        if (enter) {
            Engine::SafeCall(b, "OnTriggerEnter2D", [&] { h->OnTriggerEnter2D(o); });
        } else {
            Engine::SafeCall(b, "OnTriggerExit2D", [&] { h->OnTriggerExit2D(o); });
        }
    }
}
}  // namespace

void Physics2D::Step() {
    const std::vector<BoxCollider2D*> colliders = system_.colliders();
    std::vector<Contact> now;
    // Starting j after i tests each pair once and no collider against itself: three colliders give
    // 0-1, 0-2 and 1-2.
    for (size_t i = 0; i < colliders.size(); ++i)
        for (size_t j = i + 1; j < colliders.size(); ++j)
            if (colliders[i]->Overlaps(*colliders[j])) now.push_back({colliders[i], colliders[j]});

    // Order does not matter, so a pair listed as (B, A) after the colliders changed places is
    // still the old contact (A, B).
    auto same = [](const Contact& x, const Contact& y) {
        BoxCollider2D *xa = x.a.get(), *xb = x.b.get(), *ya = y.a.get(), *yb = y.b.get();
        return (xa == ya && xb == yb) || (xa == yb && xb == ya);
    };
    const std::vector<Contact> before = std::move(contacts_);
    // Replaced before the handlers run, so contactCount() read inside one gives the new count.
    contacts_ = now;
    for (const Contact& c : before) {
        BoxCollider2D *a = c.a.get(), *b = c.b.get();
        if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
        if (std::none_of(now.begin(), now.end(), [&](const Contact& n) { return same(n, c); })) {
            Tell(a, b, false);
            Tell(b, a, false);
        }
    }
    for (const Contact& c : now) {
        if (std::any_of(before.begin(), before.end(), [&](const Contact& p) { return same(p, c); })) continue;
        BoxCollider2D *a = c.a.get(), *b = c.b.get();
        if (a && b) Tell(a, b, true);
        // Looked up again because the first side's handlers may have destroyed either collider.
        a = c.a.get();
        b = c.b.get();
        if (a && b) Tell(b, a, true);
    }
}

}  // namespace engine
