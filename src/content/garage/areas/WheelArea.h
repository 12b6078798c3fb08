#pragma once
// The wheel of fortune's panel: the turning wheel with its six prizes, pegs and pointer, the free,
// gems and video spin buttons, the video counter, the icons that fly to the counters and the
// celebration when a spin ends.
class SpinWheel;

namespace engine {
class Button;
class Transform;
class UIView;
}  // namespace engine

namespace content::garage_areas {

struct WheelPanel {
    engine::UIView* view = nullptr;
    SpinWheel* wheel = nullptr;   // its icon targets are set by the wiring
    engine::Button* close = nullptr;
};

WheelPanel BuildWheelPanel(engine::Transform* parent);

}  // namespace content::garage_areas
