#pragma once
// The board: the garage floor under it, the grid of slots, and the drag layer above the bars that
// carries the cars' tokens and the merge animation.
#include <vector>

class CarMergeAnimPanel;
class Slot;

namespace engine {
class GridLayout;
class Transform;
}  // namespace engine

namespace content::garage_areas {

// The garage floor, the lowest layer of the canvas.
void BuildFloor(engine::Transform* root);

struct Board {
    std::vector<Slot*> slots;
    engine::GridLayout* grid = nullptr;
};

Board BuildBoard(engine::Transform* root);

struct DragLayer {
    engine::Transform* layer = nullptr;
    CarMergeAnimPanel* merge = nullptr;
};

DragLayer BuildDragLayer(engine::Transform* root);

}  // namespace content::garage_areas
