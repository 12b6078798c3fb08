#include "engine/tween/RotationTween.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

RotationTween::RotationTween(Transform* transform, bool local, Vec3 eulerTo, float duration, Mode mode)
    : PropertyTween<Vec3>(
          transform->gameObject(),
          [transform, local] { return local ? transform->localEulerAngles() : transform->eulerAngles(); },
          [transform, local](Vec3 e) {
              if (local) transform->SetLocalEulerAngles(e);
              else transform->SetEulerAngles(e);
          },
          eulerTo, duration),
      transform_(transform),
      local_(local),
      mode_(mode) {}

void RotationTween::OnStart() {
    PropertyTween<Vec3>::OnStart();
    // A given start value is taken as Euler angles; otherwise start from the rotation itself, so
    // that the ambiguity of reading Euler angles back cannot bend the path.
    fromRotation_ = hasFrom_ ? Quat::Euler(from_) : (local_ ? transform_->localRotation() : transform_->rotation());
    toRotation_ = Quat::Euler(to_);
}

void RotationTween::Apply(float e, int64_t cycle) {
    if (mode_ == Mode::Full || loopType() == LoopType::Incremental) {
        PropertyTween<Vec3>::Apply(e, cycle);
        return;
    }
    Set(e == 1.0f ? toRotation_ : Quat::Slerp(fromRotation_, toRotation_, e));
}

void RotationTween::Set(Quat q) {
    if (local_) transform_->SetLocalRotation(q);
    else transform_->SetRotation(q);
}

}  // namespace engine
