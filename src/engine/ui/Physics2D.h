#pragma once
// Finds which 2D triggers overlap, once per frame, and tells their handlers when a pair starts or
// stops overlapping. A pair whose collider goes away is forgotten without an exit.
#include <vector>

#include "engine/Object.h"

namespace engine {

class BoxCollider2D;
class UISystem;

class Physics2D {
public:
    explicit Physics2D(UISystem& system) : system_(system) {}
    void Step();
    // Pairs overlapping after the last step.
    size_t contactCount() const { return contacts_.size(); }

private:
    struct Contact {
        WeakRef<BoxCollider2D> a, b;
    };
    UISystem& system_;
    std::vector<Contact> contacts_;
};

}  // namespace engine
