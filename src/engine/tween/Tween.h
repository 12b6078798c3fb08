#pragma once
// One timed animation: waits out its delay, then plays its duration once or for a number of loops
// and ends. Subclasses say what a point of the timeline looks like (Apply); this class keeps the
// clock, the loops, the ease, the target it belongs to and the completion callback.
//
// A plain Tween animates nothing: it is a timer (delayed calls, callbacks inside a sequence).
// Tweens are made through Tweens:: and driven by the TweenManager; callers keep a TweenHandle.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class Sequence;
class TweenManager;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    enum class LoopType {
        Restart,      // every loop plays from the start value again
        Yoyo,         // every second loop plays backwards
        Incremental,  // every loop carries on from where the last one ended
    };

    // `target`: the object the tween belongs to; the tween dies with it (null: belongs to nobody).
    explicit Tween(float duration, Object* target = nullptr);
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Options: set right after creation, before the tween first steps or joins a sequence.
    void SetDelay(float seconds) { delay_ = seconds > 0 ? seconds : 0; }
    void SetEase(Ease ease, float overshoot = kDefaultEaseOvershoot, float period = 0.0f);
    // loops: how many times to play; -1 forever; 0 counts as 1.
    void SetLoops(int loops, LoopType type = LoopType::Restart);
    void SetUnscaledTime(bool unscaled) { unscaled_ = unscaled; }
    // Called once when the tween has played to its end, loops included, or on Kill(true).
    void OnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); }

    // Control.
    // Stops the tween where it is, without its completion callback; with `complete` it first
    // jumps to its end (the end of the current loop when looping forever) and calls it.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }

    // State.
    bool IsActive() const { return !killed_; }
    // Active and not paused, also while waiting out its delay. Inside a sequence: while the
    // sequence plays and this part has not reached its end.
    bool IsPlaying() const;
    bool IsComplete() const { return completed_; }
    bool IsStarted() const { return started_; }
    bool unscaledTime() const { return unscaled_; }
    float delay() const { return delay_; }
    float duration() const { return duration_; }
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    Ease ease() const { return ease_; }
    // Delay plus all loops; infinite when looping forever.
    double FullDuration() const;
    // Seconds since creation, the delay included.
    double elapsed() const { return position_; }
    const Object* targetKey() const { return targetKey_; }
    bool TargetAlive() const { return !targetKey_ || target_.get() != nullptr; }

    // Advances a free-standing tween by dt seconds (the manager calls this once per frame). Ends it
    // silently when its target is gone; returns true when the tween is over.
    bool Step(float dt);

protected:
    // Captures the start values; called once, when the delay is over.
    virtual void OnStart() {}
    // Shows loop `cycle` at raw progress f in [0, 1]. The default eases f (mirrored on the
    // backward loops of a yoyo) and calls Apply.
    virtual void Render(int64_t cycle, float f);
    // Shows eased progress e of loop `cycle`.
    virtual void Apply(float /*e*/, int64_t /*cycle*/) {}
    virtual void OnKilled() {}

    float Eased(float f) const { return EvaluateEase(ease_, f, overshoot_, period_); }
    bool Backwards(int64_t cycle) const { return loopType_ == LoopType::Yoyo && cycle % 2 != 0; }

    float duration_;

private:
    friend class Sequence;
    friend class TweenManager;

    // Shows the tween at `position` seconds of its timeline (clamped to it).
    void GotoPosition(double position);
    bool AtEnd() const;
    // Marks the tween over; runs the completion callback when `complete`.
    void End(bool complete);
    // Back to the start of the timeline inside a restarting sequence; start values are kept.
    void Rewind();
    static void RunCallback(const std::function<void()>& fn);

    float delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    float overshoot_ = kDefaultEaseOvershoot;
    float period_ = 0;
    bool unscaled_ = false;
    bool paused_ = false;
    bool started_ = false;
    bool killed_ = false;
    bool completed_ = false;  // ran to its end (for a sequence part: in the current loop)
    double position_ = 0;
    int64_t renderedCycle_ = -1;
    const Object* targetKey_ = nullptr;
    WeakRef<Object> target_;
    std::function<void()> onComplete_;
    std::weak_ptr<Tween> parent_;  // the sequence holding this tween
    bool nested_ = false;
};

}  // namespace engine
