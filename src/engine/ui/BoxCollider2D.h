#pragma once
// A rectangle that reports overlaps with other 2D triggers, for contacts between UI objects (the
// pegs of a turning wheel passing its pointer). The box is the object's rect when it has a rect
// transform and no size is given, else `size` around `offset`; it turns and scales with the object.
// Overlaps are tested in the world's x-y plane once per frame, after LateUpdate; handlers
// (ITrigger2DHandler) on both objects are told about entries and exits. Compare the other's tag
// (other->gameObject()->CompareTag) to tell kinds apart.
#include <array>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

class UISystem;

class BoxCollider2D : public Behaviour {
public:
    Vec2 size() const { return size_; }
    Vec2 offset() const { return offset_; }
    void SetSize(Vec2 s) { size_ = s; }
    void SetOffset(Vec2 o) { offset_ = o; }

    // Corners in the world's x-y plane, counter-clockwise.
    std::array<Vec2, 4> WorldCorners() const;
    bool Overlaps(const BoxCollider2D& other) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 size_;
    Vec2 offset_;
    UISystem* system_ = nullptr;
};

}  // namespace engine
