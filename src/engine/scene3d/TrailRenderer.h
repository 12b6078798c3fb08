#pragma once
// A fading ribbon behind its object; `emitting` switches new points on and off.
#include "engine/Behaviour.h"
#include "engine/render/TrailSimulation.h"

namespace engine {

class TrailRenderer : public Behaviour {
public:
    TrailSimulation simulation;
    bool emitting() const { return simulation.emitting; }
    void SetEmitting(bool on) { simulation.emitting = on; }
    void SetColorGradient(const ColorGradient& g) { simulation.settings().colorGradient = g; }
    void Clear() { simulation.Clear(); }

    void LateUpdate() override;
};

}  // namespace engine
