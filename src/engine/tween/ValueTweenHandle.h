#pragma once
// The handle of a tween of one value (float, Vec3 or Color; Euler angles for rotations): adds
// From. Converts to a TweenHandle for keeping.
#include <memory>
#include <utility>

#include "engine/tween/PropertyTween.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

template <class V>
class ValueTweenHandle : public TweenOptions<ValueTweenHandle<V>> {
public:
    ValueTweenHandle() = default;
    explicit ValueTweenHandle(std::shared_ptr<PropertyTween<V>> tween)
        : TweenOptions<ValueTweenHandle<V>>(std::move(tween)) {}

    // Plays from this value instead of the one found at the start; the target takes it at once.
    ValueTweenHandle& From(V from) {
        if (this->tween_) static_cast<PropertyTween<V>*>(this->tween_.get())->SetFrom(from);
        return *this;
    }

    operator TweenHandle() const { return TweenHandle(this->tween_); }  // NOLINT: a handle is a handle
};

}  // namespace engine
