/*
 * Computes the panel's size from the grid's columns, rows, cell size and spacing, then moves the
 * cells of a short last row. OnEnable registers with the UISystem and OnDisable gives it back; in
 * between, LayoutPass returns early while its stamps are unchanged.
 */
#include "content/garage/BoardFit.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace content {

void BoardFit::OnEnable() {
    system_ = UISystem::Acquire();
    system_->AddLayout(this, transform());
    fitted_ = {-1, -1};
    // A null here never equals a set grid, so the first pass after enabling does the full work.
    seenGrid_ = nullptr;
}

void BoardFit::OnDisable() {
    if (!system_) return;
    UISystem* s = system_;
    system_ = nullptr;
    s->RemoveLayout(this);
    s->Release();
}

void BoardFit::LayoutPass() {
    if (!grid || !panel) return;
    const LayoutStamps now = LayoutStamps::Now();
    if (seenGrid_ == grid && seenLayouts_ == grid->layouts() && seen_ == now) return;
    seen_ = now;
    seenGrid_ = grid;
    seenLayouts_ = grid->layouts();
    std::vector<RectTransform*>& cells = cells_;
    cells.clear();
    for (Transform* child : grid->transform()->children())
        if (child->gameObject()->activeSelf())
            if (RectTransform* rt = RectTransform::Of(child->gameObject())) cells.push_back(rt);
    const int n = static_cast<int>(cells.size());
    int columns = 0, rows = 0;
    grid->GridSize(n, columns, rows);
    if (columns <= 0 || rows <= 0) return;

    const Vec2 cell = grid->cellSize(), gap = grid->spacing();
    const Vec2 block{columns * cell.x + (columns - 1) * gap.x, rows * cell.y + (rows - 1) * gap.y};
    const Vec2 size = block + Vec2{2 * inset, 2 * inset};
    if (!(size == fitted_)) {
        panel->SetSizeDelta(size);
        fitted_ = size;
        // The grid stretches with the panel, so its cells are placed again before their positions
        // are read below.
        grid->LayoutNow();
    }
    seenLayouts_ = grid->layouts();

    // The last row's cells side by side in the middle, not from the left edge.
    const int last = n - (rows - 1) * columns;
    if (last <= 0 || last >= columns) return;
    // With 7 cells in 3 columns and 3 rows, one cell is left over and moves by (3 - 1) / 2 = 1
    // column, into the middle.
    const float shift = static_cast<float>(columns - last) * (cell.x + gap.x) * 0.5f;
    const float left = (RectTransform::Of(grid->gameObject())->rect().size.x - block.x) * grid->childAlignment().x;
    for (int i = (rows - 1) * columns; i < n; ++i) {
        RectTransform* rt = cells[static_cast<size_t>(i)];
        const int col = i % columns;
        const Vec2 at = rt->anchoredPosition();
        // Computes x from the column instead of adding to the old x, so repeated passes do not
        // push the cells further.
        rt->SetAnchoredPosition({left + col * (cell.x + gap.x) + rt->pivot().x * cell.x + shift, at.y});
    }
}

}  // namespace content
