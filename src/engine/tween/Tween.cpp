/*
 * Turns elapsed seconds into a loop number and a progress within that loop, and decides when a
 * tween is over. Step or a parent sequence moves the clock through GotoPosition, which starts the
 * tween once the delay has passed and then shows it through Render, the ease and Apply. A natural
 * end and Kill both go through End, where killed_ is set for good.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/Log.h"

namespace engine {

Tween::Tween(float duration, Object* target)
    : duration_(duration > 0 ? duration : 0), targetKey_(target), target_(target) {}

void Tween::SetEase(Ease ease, float overshoot, float period) {
    ease_ = ease;
    overshoot_ = overshoot;
    period_ = period;
}

void Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
    loopType_ = type;
}

bool Tween::IsPlaying() const {
    if (killed_ || paused_) return false;
    if (!nested_) return true;
    const auto parent = parent_.lock();
    return parent && parent->IsPlaying() && !completed_;
}

double Tween::FullDuration() const {
    if (duration_ <= 0) return delay_;  // an instant tween has nothing to loop
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return delay_ + static_cast<double>(duration_) * loops_;
}

bool Tween::AtEnd() const {
    return (loops_ > 0 || duration_ <= 0) && position_ >= FullDuration();
}

void Tween::GotoPosition(double position) {
    const double full = FullDuration();
    position_ = std::clamp(position, 0.0, full);
    if (position_ < delay_) {
        // Only a sequence playing backwards gets here after the start: show the start values.
        if (started_) {
            renderedCycle_ = 0;
            Render(0, 0.0f);
        }
        return;
    }
    if (!started_) {
        started_ = true;
        OnStart();
        if (killed_) return;
    }
    // With delay 1, duration 2 and 3 loops, position 4.5 gives q = 1.75, so loop 1 at 0.75. The
    // exact end, 7, is kept as loop 2 at progress 1; the floor would make it loop 3 at 0.
    int64_t cycle;
    float f;
    if (duration_ <= 0) {
        cycle = loops_ > 0 ? loops_ - 1 : 0;
        f = 1;
    } else if (loops_ > 0 && position_ >= full) {
        cycle = loops_ - 1;
        f = 1;
    } else {
        const double q = (position_ - delay_) / duration_;
        const double c = std::floor(q);
        cycle = static_cast<int64_t>(c);
        f = static_cast<float>(q - c);
    }
    // Finish the loop just left, so that nothing stops short when a frame spans a loop's end.
    if (renderedCycle_ >= 0 && cycle != renderedCycle_) Render(renderedCycle_, cycle > renderedCycle_ ? 1.0f : 0.0f);
    renderedCycle_ = cycle;
    Render(cycle, f);
}

// The mirror comes before the ease, so a backward loop retraces the same curve in reverse.
void Tween::Render(int64_t cycle, float f) { Apply(Eased(Backwards(cycle) ? 1 - f : f), cycle); }

bool Tween::Step(float dt) {
    if (killed_) return true;
    // Tested before the pause, so a paused tween also goes away with its target.
    if (!TargetAlive()) {
        End(false);
        return true;
    }
    if (paused_) return false;
    // A first step passes even with zero time, so a tween can start, and an instant one finish,
    // while game time stands still.
    if (dt <= 0 && started_) return false;
    GotoPosition(position_ + dt);
    if (killed_) return true;  // killed by a callback on the way
    if (AtEnd()) {
        End(true);
        return true;
    }
    return false;
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete && !TargetAlive()) complete = false;  // nothing left to complete on
    if (complete) {
        if (std::isfinite(FullDuration())) {
            GotoPosition(FullDuration());
        } else {
            // Looping forever: the end of the loop it is in.
            if (!started_) {
                started_ = true;
                OnStart();
            }
            // Looping forever implies a positive duration, so this never divides by zero. With no
            // delay and duration 2, position 5.3 is in loop 2 and moves to 6. An odd loop of a
            // yoyo ends at the start value.
            const double q = std::max(0.0, position_ - delay_) / duration_;
            const auto cycle = static_cast<int64_t>(std::floor(q));
            position_ = delay_ + static_cast<double>(cycle + 1) * duration_;
            if (renderedCycle_ >= 0 && renderedCycle_ != cycle) Render(renderedCycle_, 1.0f);
            renderedCycle_ = cycle;
            Render(cycle, 1.0f);
        }
        if (killed_) return;
    }
    End(complete);
}

void Tween::End(bool complete) {
    if (killed_) return;
    // Set before OnKilled and the callback, so a Kill from inside either returns at once and the
    // callback sees the tween as over.
    killed_ = true;
    if (complete) completed_ = true;
    // Taken out first: the callback may kill this tween or start others.
    std::function<void()> fn = std::move(onComplete_);
    onComplete_ = nullptr;
    OnKilled();
    if (complete && fn) RunCallback(fn);
}

void Tween::Rewind() {
    completed_ = false;
    if (started_) {
        // With no rendered loop on record, going to 0 does not first finish the loop it was in.
        renderedCycle_ = -1;
        GotoPosition(0);
    }
    position_ = 0;
    renderedCycle_ = -1;
}

// Exceptions are logged and go no further, so a failing callback does not cut short the sequence
// or frame that called it.
void Tween::RunCallback(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("Tween, exception in a callback: ") + e.what());
    } catch (...) {
        Log::Error("Tween, exception in a callback: unknown exception");
    }
}

}  // namespace engine
