#pragma once
// A tween of a transform's world or local rotation to Euler angles (degrees).
#include "engine/Math.h"
#include "engine/tween/PropertyTween.h"

namespace engine {

class Transform;

class RotationTween : public PropertyTween<Vec3> {
public:
    enum class Mode {
        Shortest,  // the shortest turn from the start rotation to the target, never over 180 degrees
        Full,      // each Euler angle moves by the plain difference, so 0 -> 720 turns twice
    };

    RotationTween(Transform* transform, bool local, Vec3 eulerTo, float duration, Mode mode);
    Mode mode() const { return mode_; }

protected:
    void OnStart() override;
    void Apply(float e, int64_t cycle) override;

private:
    void Set(Quat q);

    Transform* transform_;
    bool local_;
    Mode mode_;
    Quat fromRotation_;
    Quat toRotation_;
};

}  // namespace engine
