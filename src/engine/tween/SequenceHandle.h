/*
 * Lets a timeline be built by chaining: a building call forwards to the Sequence and returns the
 * same handle. The base class holds the sequence as a plain Tween pointer, which is cast back
 * here. On an empty handle the building calls do nothing, so a chain still runs through.
 */
#pragma once
// The handle of a sequence: adds its building calls. Converts to a TweenHandle for keeping.
#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

class SequenceHandle : public TweenOptions<SequenceHandle> {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::shared_ptr<Sequence> sequence) : TweenOptions<SequenceHandle>(std::move(sequence)) {}

    // An empty part handle passes on a null tween, which the sequence refuses.
    SequenceHandle& Append(const TweenHandle& part) {
        if (auto* s = sequence()) s->Append(part.tween());
        return *this;
    }
    SequenceHandle& Join(const TweenHandle& part) {
        if (auto* s = sequence()) s->Join(part.tween());
        return *this;
    }
    SequenceHandle& Insert(float at, const TweenHandle& part) {
        if (auto* s = sequence()) s->Insert(at, part.tween());
        return *this;
    }
    SequenceHandle& AppendInterval(float seconds) {
        if (auto* s = sequence()) s->AppendInterval(seconds);
        return *this;
    }
    SequenceHandle& AppendCallback(std::function<void()> fn) {
        if (auto* s = sequence()) s->AppendCallback(std::move(fn));
        return *this;
    }
    SequenceHandle& InsertCallback(float at, std::function<void()> fn) {
        if (auto* s = sequence()) s->InsertCallback(at, std::move(fn));
        return *this;
    }
    float length() const { return tween_ ? static_cast<const Sequence*>(tween_.get())->length() : 0.0f; }

    operator TweenHandle() const { return TweenHandle(tween_); }  // NOLINT: a handle is a handle

private:
    // The static cast holds because the one constructor that takes a tween takes a Sequence; null
    // stays null.
    Sequence* sequence() const { return static_cast<Sequence*>(tween_.get()); }
};

}  // namespace engine
