/*
 * Plays a decaying swing around origin_. The constructor fills two parallel tables, the offset
 * each swing ends on and the fraction of the duration at which it ends; OffsetAt finds the swing
 * for a fraction and eases within it.
 */
#include "engine/tween/PunchTween.h"

#include <algorithm>

namespace engine {

PunchTween::PunchTween(Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 strength,
                       float duration, int vibrations, float elasticity)
    : Tween(duration, target), get_(std::move(get)), set_(std::move(set)) {
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    // Vibrations count per unit of duration: 10 over 0.5 give 5 swings. At least 2 are needed, one
    // out and one back.
    const int swings = std::max(2, static_cast<int>(static_cast<float>(std::max(vibrations, 0)) * duration));
    const float magnitude = strength.Length();
    const Vec3 unit = magnitude > 0 ? strength / magnitude : Vec3{};
    float left = magnitude;
    // Later swings take longer: swing i lasts in proportion to i + 1.
    const float total = static_cast<float>(swings) * static_cast<float>(swings + 1) / 2;
    float end = 0;
    for (int i = 0; i < swings; ++i) {
        Vec3 to;
        // With strength 8, elasticity 1 and 4 swings the offsets are 8, -6, 4 and 0; lower
        // elasticity shrinks only the negative ones.
        if (i == swings - 1) to = Vec3::Zero();
        else if (i == 0) to = strength;
        else if (i % 2 != 0) to = unit * (-left * elasticity);
        else to = unit * left;
        if (i < swings - 1) left -= magnitude / static_cast<float>(swings);
        swings_.push_back(to);
        end += static_cast<float>(i + 1) / total;
        // Exactly 1 despite rounding in the sum, so upper_bound finds an entry for every f below
        // 1.
        ends_.push_back(i == swings - 1 ? 1.0f : end);
    }
}

Vec3 PunchTween::OffsetAt(float f) const {
    if (f >= 1) return Vec3::Zero();
    f = std::max(f, 0.0f);
    const size_t i = static_cast<size_t>(std::upper_bound(ends_.begin(), ends_.end(), f) - ends_.begin());
    const float begin = i == 0 ? 0.0f : ends_[i - 1];
    const Vec3 from = i == 0 ? Vec3::Zero() : swings_[i - 1];
    const float span = ends_[i] - begin;
    const float u = span > 0 ? (f - begin) / span : 1.0f;
    return Vec3::Lerp(from, swings_[i], Eased(u));
}

void PunchTween::Render(int64_t cycle, float f) { set_(origin_ + OffsetAt(Backwards(cycle) ? 1 - f : f)); }

}  // namespace engine
