/*
 * Plays a set of child tweens from one clock. Parts are checked, marked as nested and stored by
 * start time while the sequence is being built. Once it plays, Apply turns eased progress into a
 * local time and RenderRange moves the parts there, forward in start order or backward in reverse.
 * The local time of the previous call decides the direction, and a part's completed flag keeps it
 * from finishing twice in one pass.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {

Sequence::Sequence(Object* target) : Tween(0.0f, target) { SetEase(Ease::Linear); }

bool Sequence::Accepts(const std::shared_ptr<Tween>& part) const {
    if (IsStarted() || !IsActive()) {
        Log::Error("Sequence - parts are added before the sequence starts");
        return false;
    }
    // A null part, such as one from an empty handle, is refused without a log line.
    if (!part) return false;
    if (part.get() == this || part->nested_ || part->started_ || part->killed_) {
        Log::Error("Sequence - a part must be a fresh tween that is in no other sequence");
        return false;
    }
    if (!std::isfinite(part->FullDuration())) {
        Log::Error("Sequence - a part cannot loop forever");
        return false;
    }
    return true;
}

// Puts the part after those with an equal start and stretches the length only if the part ends
// later: with length 1, a 2 s part at 0.5 gives 2.5, a 0.2 s part leaves 1. The parent link is
// weak, so part and sequence do not keep each other alive.
void Sequence::Place(double at, const std::shared_ptr<Tween>& part) {
    at = std::max(at, 0.0);
    part->nested_ = true;
    part->parent_ = weak_from_this();
    const auto pos = std::upper_bound(parts_.begin(), parts_.end(), at,
                                      [](double t, const Part& p) { return t < p.start; });
    parts_.insert(pos, Part{at, part});
    duration_ = static_cast<float>(std::max(static_cast<double>(duration_), at + part->FullDuration()));
    lastStart_ = at;
}

void Sequence::Append(const std::shared_ptr<Tween>& part) {
    if (Accepts(part)) Place(duration_, part);
}

void Sequence::Join(const std::shared_ptr<Tween>& part) {
    if (Accepts(part)) Place(lastStart_, part);
}

void Sequence::Insert(float at, const std::shared_ptr<Tween>& part) {
    if (Accepts(part)) Place(at, part);
}

void Sequence::AppendInterval(float seconds) {
    if (IsStarted() || !IsActive()) {
        Log::Error("Sequence - parts are added before the sequence starts");
        return;
    }
    // Remembers where the gap begins, so a following Join starts with the gap, not after it.
    lastStart_ = duration_;
    duration_ += std::max(seconds, 0.0f);
}

void Sequence::AppendCallback(std::function<void()> fn) { InsertCallback(duration_, std::move(fn)); }

void Sequence::InsertCallback(float at, std::function<void()> fn) {
    // A zero-length tween is at its end as soon as it is reached, and that fires the callback.
    auto call = std::make_shared<Tween>(0.0f);
    call->OnComplete(std::move(fn));
    if (Accepts(call)) Place(at, call);
}

void Sequence::Apply(float e, int64_t cycle) {
    const double local = std::clamp(static_cast<double>(e), 0.0, 1.0) * duration_;
    if (cycle != cycle_) {
        if (cycle_ >= 0 && loopType() != LoopType::Yoyo) {
            // Replay from the top: parts back to their start values, last placed first.
            for (size_t i = parts_.size(); i-- > 0;)
                if (!parts_[i].tween->killed_) parts_[i].tween->Rewind();
            local_ = 0;
        }
        cycle_ = cycle;
    }
    RenderRange(local_, local);
    local_ = local;
}

void Sequence::RenderRange(double from, double to) {
    if (to >= from) {
        for (Part& p : parts_) {
            if (p.start > to) break;
            Tween& t = *p.tween;
            if (t.killed_ || t.completed_) continue;
            if (!t.TargetAlive()) {
                t.End(false);
                continue;
            }
            t.GotoPosition(to - p.start);
            if (!IsActive()) return;
            if (!t.killed_ && t.AtEnd()) {
                t.completed_ = true;
                if (t.onComplete_) {
                    const auto fn = t.onComplete_;  // kept: it fires again on the next loop
                    RunCallback(fn);
                    if (!IsActive()) return;
                }
            }
        }
        return;
    }
    // Last part first, so when two parts drive the same value the earlier one writes last. Going
    // from 3 back to 1.5, a part over 1 to 2 is set to its 0.5, while one over 0 to 1 is left
    // alone.
    for (size_t i = parts_.size(); i-- > 0;) {
        Part& p = parts_[i];
        Tween& t = *p.tween;
        if (t.killed_ || p.start > from) continue;
        if (p.start + t.FullDuration() <= to) continue;  // stays at its end
        if (!t.TargetAlive()) {
            t.End(false);
            continue;
        }
        // Cleared so that the part plays, and calls back, again when time next runs forward.
        t.completed_ = false;
        t.GotoPosition(std::max(0.0, to - p.start));
        if (!IsActive()) return;
    }
}

void Sequence::OnKilled() {
    for (Part& p : parts_) p.tween->End(false);
}

}  // namespace engine
