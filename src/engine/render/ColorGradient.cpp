/*
 * Sorts the keys once and keeps at least one, so that evaluation can read both ends unchecked and
 * scan forward.
 */
#include "engine/render/ColorGradient.h"

#include <algorithm>

namespace engine {

ColorGradient::ColorGradient(std::vector<Key> keys) : keys_(std::move(keys)) {
    if (keys_.empty()) keys_ = {{0, Color::White()}};
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

Color ColorGradient::Evaluate(float t) const {
    // Negated so that a NaN time also takes the first colour.
    if (!(t > keys_.front().time)) return keys_.front().color;
    if (t >= keys_.back().time) return keys_.back().color;
    // The key found lies strictly after t and the one before it does not, so the divisor is above
    // zero even when keys share a time.
    for (size_t i = 1; i < keys_.size(); ++i)
        if (t < keys_[i].time) {
            const Key& a = keys_[i - 1];
            const Key& b = keys_[i];
            return Color::Lerp(a.color, b.color, (t - a.time) / (b.time - a.time));
        }
    return keys_.back().color;
}

}  // namespace engine
