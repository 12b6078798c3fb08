#pragma once
// A tween of one value read and written through a getter and a setter (a position, a scale, one
// axis, an opacity...). The start value is read when the delay is over, unless SetFrom gave one.
#include <functional>
#include <utility>

#include "engine/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace tween_values {
inline float Add(float a, float b) { return a + b; }
inline float Sub(float a, float b) { return a - b; }
inline float Scale(float a, float s) { return a * s; }
inline Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
inline Vec3 Sub(Vec3 a, Vec3 b) { return a - b; }
inline Vec3 Scale(Vec3 a, float s) { return a * s; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline Color Scale(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
}  // namespace tween_values

template <class V>
class PropertyTween : public Tween {
public:
    using Getter = std::function<V()>;
    using Setter = std::function<void(V)>;

    PropertyTween(Object* target, Getter get, Setter set, V to, float duration)
        : Tween(duration, target), get_(std::move(get)), set_(std::move(set)), to_(to) {}

    // Plays from `from` instead of the value found at the start; the target takes it at once
    // and keeps it while the delay runs.
    void SetFrom(V from) {
        from_ = from;
        hasFrom_ = true;
        if (IsStarted()) change_ = Change(from_, to_);
        if (IsActive() && TargetAlive()) set_(from_);
    }
    V from() const { return from_; }
    V to() const { return to_; }

protected:
    void OnStart() override {
        if (!hasFrom_) from_ = get_();
        change_ = Change(from_, to_);
    }
    void Apply(float e, int64_t cycle) override {
        using namespace tween_values;
        if (loopType() == LoopType::Incremental) {
            set_(Add(from_, Scale(change_, static_cast<float>(cycle) + e)));
        } else {
            set_(e == 1.0f ? Add(from_, change_) : Add(from_, Scale(change_, e)));
        }
    }
    virtual V Change(V from, V to) const { return tween_values::Sub(to, from); }

    Getter get_;
    Setter set_;
    V from_{};
    V to_;
    V change_{};
    bool hasFrom_ = false;
};

}  // namespace engine
