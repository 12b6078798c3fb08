#pragma once
// Keeps the garage board's panel the size of the grid it holds, so a new player's 2 x 2 board
// does not sit in a panel made for twelve cars, and centres a last row that is not full.
// Runs in the layout pass after the grid (layout order 1), when the grid was laid out again or the
// hierarchy, an activation or a rect changed since its last run.
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/LayoutStamps.h"

namespace engine {
class GridLayout;
class RectTransform;
class UISystem;
}  // namespace engine

namespace content {

class BoardFit : public engine::Behaviour, public engine::ILayoutController {
public:
    engine::GridLayout* grid = nullptr;   // stretched inside the panel by `inset` on every side
    engine::RectTransform* panel = nullptr;
    float inset = 12;

    void LayoutPass() override;
    int layoutOrder() const override { return 1; }
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::UISystem* system_ = nullptr;
    engine::Vec2 fitted_{-1, -1};
    engine::LayoutStamps seen_;
    const void* seenGrid_ = nullptr;
    uint64_t seenLayouts_ = 0;
    std::vector<engine::RectTransform*> cells_;  // kept so that a run allocates nothing
};

}  // namespace content
