#pragma once
// A jump to a point: the value moves along the straight line to `to` while `hops` arcs lift it
// up to `height` above that line, each arc peaking halfway through its hop. The ease shapes the
// progress along the whole jump. Evaluate is the curve itself, for bodies that move themselves.
#include <functional>

#include "engine/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class JumpTween : public Tween {
public:
    JumpTween(Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float height,
              int hops, float duration);

    // The point of a jump from `from` to `to` at eased progress e.
    static Vec3 Evaluate(Vec3 from, Vec3 to, float height, int hops, float e);

protected:
    void OnStart() override { from_ = get_(); }
    void Apply(float e, int64_t /*cycle*/) override { set_(Evaluate(from_, to_, height_, hops_, e)); }

private:
    std::function<Vec3()> get_;
    std::function<void(Vec3)> set_;
    Vec3 from_;
    Vec3 to_;
    float height_;
    int hops_;
};

}  // namespace engine
