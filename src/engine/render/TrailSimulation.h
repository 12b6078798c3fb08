#pragma once
// A trail without a scene object: the owner passes the moving point each frame and draws
// points() with Renderer::DrawRibbon. A point is laid down whenever the head has moved
// minVertexDistance from the last one; points older than `time` seconds fall off the tail. Colour
// and width run from the head (0) to the end of the trail's life (1).
#include <span>
#include <vector>

#include "engine/Math.h"
#include "engine/render/ColorGradient.h"
#include "engine/render/RibbonPoint.h"

namespace engine {

class TrailSimulation {
public:
    struct Settings {
        float time = 0.5f;
        float minVertexDistance = 0.1f;
        float widthStart = 0.5f, widthEnd = 0;
        ColorGradient colorGradient;
        size_t maxPoints = 256;
    };

    TrailSimulation() : TrailSimulation(Settings{}) {}
    explicit TrailSimulation(Settings settings) : settings_(std::move(settings)) {}

    // While false no point is laid down and the trail shrinks away.
    bool emitting = true;

    void Update(float dt, Vec3 position);
    void Clear();

    // Oldest first, the head last.
    std::span<const RibbonPoint> points() const { return drawn_; }
    Settings& settings() { return settings_; }

private:
    struct Point {
        Vec3 position;
        float age;
    };
    void Rebuild();

    Settings settings_;
    // Oldest first. A vector rather than a deque: dropping from the front keeps its room, so a
    // trail that runs all race long allocates nothing once it reached its longest.
    std::vector<Point> points_;
    Vec3 head_;
    bool hasHead_ = false;
    std::vector<RibbonPoint> drawn_;
};

}  // namespace engine
