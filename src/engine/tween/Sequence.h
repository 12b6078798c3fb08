#pragma once
// Tweens and callbacks placed on one timeline and played as one tween. A part's own delay and
// loops count in its length. Parts are added before the sequence starts playing; a part must be
// fresh (never stepped, in no other sequence) and must not loop forever. The sequence's own ease
// (linear unless set) bends its whole timeline; its loops replay every part (Yoyo plays them
// backwards). Callbacks, and the completion callbacks of parts, fire whenever the sequence passes
// them going forward. Parts play on the sequence's clock: their own pause and time settings are
// not used.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    explicit Sequence(Object* target = nullptr);

    void Append(const std::shared_ptr<Tween>& part);
    // At the start of the part, interval or callback added last.
    void Join(const std::shared_ptr<Tween>& part);
    void Insert(float at, const std::shared_ptr<Tween>& part);
    void AppendInterval(float seconds);
    void AppendCallback(std::function<void()> fn);
    void InsertCallback(float at, std::function<void()> fn);

    // Seconds from the first part's start to the last part's end (one loop, no delay).
    float length() const { return duration_; }

protected:
    void Apply(float e, int64_t cycle) override;
    void OnKilled() override;

private:
    struct Part {
        double start;
        std::shared_ptr<Tween> tween;
    };
    bool Accepts(const std::shared_ptr<Tween>& part) const;
    void Place(double at, const std::shared_ptr<Tween>& part);
    void RenderRange(double from, double to);

    std::vector<Part> parts_;  // by start time, in the order added among equal starts
    double lastStart_ = 0;
    double local_ = 0;
    int64_t cycle_ = -1;
};

}  // namespace engine
