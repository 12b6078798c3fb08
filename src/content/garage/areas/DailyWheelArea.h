#pragma once
// The daily wheel's panel: a wheel with one free turn a day (with its countdown) and turns for
// gems, shown from its own garage button.
class SpinWheel_C;

namespace engine {
class Button;
class Transform;
class UIView;
}  // namespace engine

namespace content::garage_areas {

struct DailyWheelPanel {
    engine::UIView* view = nullptr;
    SpinWheel_C* wheel = nullptr;
    engine::Button* close = nullptr;
};

DailyWheelPanel BuildDailyWheelPanel(engine::Transform* parent);

}  // namespace content::garage_areas
