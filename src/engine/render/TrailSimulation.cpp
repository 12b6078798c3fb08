/*
 * Keeps aged points behind a moving position and turns them into a ribbon. Update ages the points,
 * drops expired ones, lays a new one if due, and then calls Rebuild, which derives width and
 * colour from age. Changed settings show at the next Update.
 */
#include "engine/render/TrailSimulation.h"

#include <algorithm>

namespace engine {

void TrailSimulation::Clear() {
    points_.clear();
    drawn_.clear();
    hasHead_ = false;
}

void TrailSimulation::Update(float dt, Vec3 position) {
    dt = std::max(0.0f, dt);
    for (Point& p : points_) p.age += dt;
    // Points are stored oldest first, so the expired ones form a prefix that ends at the first
    // survivor.
    const auto alive =
        std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return p.age < settings_.time; });
    points_.erase(points_.begin(), alive);

    hasHead_ = emitting;
    head_ = position;
    if (emitting && (points_.empty() || Vec3::Distance(points_.back().position, position) >= settings_.minVertexDistance)) {
        points_.push_back({position, 0});
        const size_t most = std::max<size_t>(2, settings_.maxPoints);
        if (points_.size() > most) points_.erase(points_.begin(), points_.end() - static_cast<std::ptrdiff_t>(most));
    }
    Rebuild();
}

void TrailSimulation::Rebuild() {
    drawn_.clear();
    // Keeps the division by life defined when time is 0.
    const float life = std::max(1e-6f, settings_.time);
    const auto add = [&](Vec3 p, float age) {
        const float t = Clamp01(age / life);
        drawn_.push_back({p, Lerp(settings_.widthStart, settings_.widthEnd, t), settings_.colorGradient.Evaluate(t)});
    };
    for (const Point& p : points_) add(p.position, p.age);
    // The head follows the emitter between laid-down points.
    if (hasHead_ && !points_.empty() && points_.back().position != head_) add(head_, 0);
}

}  // namespace engine
