#pragma once
// What every tween handle offers: chainable options and the control and state calls. A handle
// keeps its tween readable after the tween has ended (IsPlaying and IsActive are then false); an
// empty handle answers false and ignores calls.
#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

template <class Self>
class TweenOptions {
public:
    Self& SetDelay(float seconds) {
        if (tween_) tween_->SetDelay(seconds);
        return self();
    }
    Self& SetEase(Ease ease, float overshoot = kDefaultEaseOvershoot, float period = 0.0f) {
        if (tween_) tween_->SetEase(ease, overshoot, period);
        return self();
    }
    Self& SetLoops(int loops, Tween::LoopType type = Tween::LoopType::Restart) {
        if (tween_) tween_->SetLoops(loops, type);
        return self();
    }
    // Runs on real time, so it moves while the game's time scale is 0.
    Self& SetUnscaledTime(bool unscaled = true) {
        if (tween_) tween_->SetUnscaledTime(unscaled);
        return self();
    }
    Self& OnComplete(std::function<void()> fn) {
        if (tween_) tween_->OnComplete(std::move(fn));
        return self();
    }
    Self& Pause() {
        if (tween_) tween_->Pause();
        return self();
    }
    Self& Play() {
        if (tween_) tween_->Play();
        return self();
    }

    void Kill(bool complete = false) {
        if (tween_) tween_->Kill(complete);
    }
    void Complete() { Kill(true); }

    bool IsActive() const { return tween_ && tween_->IsActive(); }
    bool IsPlaying() const { return tween_ && tween_->IsPlaying(); }
    bool IsComplete() const { return tween_ && tween_->IsComplete(); }
    explicit operator bool() const { return tween_ != nullptr; }
    const std::shared_ptr<Tween>& tween() const { return tween_; }
    // Forgets the tween (it keeps running).
    void Reset() { tween_.reset(); }

protected:
    TweenOptions() = default;
    explicit TweenOptions(std::shared_ptr<Tween> tween) : tween_(std::move(tween)) {}
    Self& self() { return static_cast<Self&>(*this); }

    std::shared_ptr<Tween> tween_;
};

}  // namespace engine
