#pragma once
// A caller's hold on a tween of any kind: keep one to ask later whether it still plays or to
// kill it. Cheap to copy.
#include <memory>
#include <utility>

#include "engine/tween/TweenOptions.h"

namespace engine {

class TweenHandle : public TweenOptions<TweenHandle> {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<Tween> tween) : TweenOptions<TweenHandle>(std::move(tween)) {}
};

}  // namespace engine
