/*
 * Places child rects in equal cells and redoes it only when something relevant changed. Setters go
 * through Changed, which sets dirty_ and tells the UI system; LayoutPass then decides whether
 * LayoutNow has to run. LayoutNow records the children and the size it worked with, and later
 * passes compare against these. The grid is registered with the UI system only between OnEnable
 * and OnDisable.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void GridLayout::SetCellSize(Vec2 v) {
    cellSize_ = v;
    Changed();
}
void GridLayout::SetSpacing(Vec2 v) {
    spacing_ = v;
    Changed();
}
void GridLayout::SetPadding(float left, float right, float top, float bottom) {
    padLeft_ = left;
    padRight_ = right;
    padTop_ = top;
    padBottom_ = bottom;
    Changed();
}
void GridLayout::SetStartCorner(Corner c) {
    startCorner_ = c;
    Changed();
}
void GridLayout::SetConstraint(Constraint c, int count) {
    constraint_ = c;
    // At least 1, because GridSize divides by it.
    constraintCount_ = std::max(1, count);
    Changed();
}
void GridLayout::SetChildAlignment(Vec2 v) {
    alignment_ = v;
    Changed();
}
void GridLayout::SetFitHeight(bool v) {
    fitHeight_ = v;
    Changed();
}

void GridLayout::Changed() {
    dirty_ = true;
    // While disabled there is no system to tell; the flag is enough, and OnEnable sets it anyway.
    if (system_) system_->MarkLayoutDirty();
}

namespace {
// The children a grid places: active, not being destroyed, with a rect.
template <class F>
void ForEachPlaced(const Transform* grid, F&& fn) {
    for (Transform* c : grid->children()) {
        if (!c->gameObject()->activeSelf() || c->gameObject()->destroyPending()) continue;
        if (RectTransform* rt = RectTransform::Get(c)) fn(rt);
    }
}
}  // namespace

void GridLayout::ActiveChildren(std::vector<RectTransform*>& out) const {
    out.clear();
    ForEachPlaced(transform(), [&](RectTransform* rt) { out.push_back(rt); });
}

bool GridLayout::SameChildren() const {
    size_t i = 0;
    bool same = true;
    ForEachPlaced(transform(), [&](RectTransform* rt) {
        same = same && i < lastChildren_.size() && lastChildren_[i] == rt;
        ++i;
    });
    // The count check catches children removed from the end, which the comparison one by one
    // cannot see.
    return same && i == lastChildren_.size();
}

void GridLayout::GridSize(int n, int& columns, int& rows) const {
    if (n <= 0) {
        columns = rows = 0;
        return;
    }
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            columns = constraintCount_;
            // Rounds up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
            rows = (n + columns - 1) / columns;
            break;
        case Constraint::FixedRowCount:
            rows = constraintCount_;
            columns = (n + rows - 1) / rows;
            break;
        case Constraint::Flexible: {
            const float width = RectTransform::Of(gameObject())->rect().size.x - padLeft_ - padRight_;
            const float step = cellSize_.x + spacing_.x;
            // The last cell needs no gap after it, so one spacing is added to the width: 320 wide
            // with cells of 100 and gaps of 10 gives 330 / 110 = 3 columns. The small extra keeps
            // rounding errors from losing a column that fits exactly.
            columns = step > 0 ? static_cast<int>(std::floor((width + spacing_.x + 0.001f) / step)) : 1;
            columns = std::max(1, columns);
            rows = (n + columns - 1) / columns;
            break;
        }
    }
    // A grid with fewer children than cells in a row only spans the cells it fills.
    columns = std::min(columns, n);
    rows = std::min(rows, n);
}

void GridLayout::LayoutNow() {
    dirty_ = false;
    RectTransform* self = RectTransform::Of(gameObject());
    ++layouts_;
    std::vector<RectTransform*>& children = children_;
    ActiveChildren(children);
    lastChildren_.assign(children.begin(), children.end());
    const int n = static_cast<int>(children.size());
    int columns = 0, rows = 0;
    GridSize(n, columns, rows);

    const float blockW = columns > 0 ? columns * cellSize_.x + (columns - 1) * spacing_.x : 0;
    const float blockH = rows > 0 ? rows * cellSize_.y + (rows - 1) * spacing_.y : 0;
    // Has to come before the size is read, so that alignment and lastSize_ use the fitted height
    // and the grid's own resize does not count as a change.
    if (fitHeight_) self->SetSize({self->rect().size.x, padTop_ + padBottom_ + blockH});
    const Vec2 size = self->rect().size;
    lastSize_ = size;

    // Offsets of the block from the rect's upper-left corner (x right, y down).
    const float x0 = padLeft_ + (size.x - padLeft_ - padRight_ - blockW) * alignment_.x;
    // Alignment is y up but the offset is y down, hence the 1 - y: alignment 1 leaves no free
    // space above the block.
    const float y0 = padTop_ + (size.y - padTop_ - padBottom_ - blockH) * (1 - alignment_.y);
    const bool fromRight = startCorner_ == Corner::UpperRight || startCorner_ == Corner::LowerRight;
    const bool fromBottom = startCorner_ == Corner::LowerLeft || startCorner_ == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int col = i % columns;
        int row = i / columns;
        // Mirrors the index within the block: in 3 columns, the first child goes to column 2.
        if (fromRight) col = columns - 1 - col;
        if (fromBottom) row = rows - 1 - row;
        RectTransform* rt = children[static_cast<size_t>(i)];
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetSizeDelta(cellSize_);
        const Vec2 p = rt->pivot();
        const float left = x0 + col * (cellSize_.x + spacing_.x);
        const float top = y0 + row * (cellSize_.y + spacing_.y);
        // The position is that of the child's pivot from the upper-left anchor, y up. With no
        // padding, cells of 100, gaps of 10 and a centred pivot, column 1 of row 0 lands at (160,
        // -50).
        rt->SetAnchoredPosition({left + p.x * cellSize_.x, -(top + (1 - p.y) * cellSize_.y)});
    }
}

void GridLayout::LayoutPass() {
    // Children and size can only have changed when the hierarchy, an activation or a rect did.
    const LayoutStamps now = LayoutStamps::Now();
    if (!dirty_ && now == seen_) return;
    // Stores the stamps from before the layout, so changes made by LayoutNow can at most cause
    // another comparison on the next pass, which finds the same children and size.
    seen_ = now;
    if (!dirty_) dirty_ = !SameChildren() || !(RectTransform::Of(gameObject())->rect().size == lastSize_);
    if (dirty_) LayoutNow();
}

void GridLayout::OnEnable() {
    system_ = UISystem::Acquire();
    system_->AddLayout(this, transform());
    dirty_ = true;
}

void GridLayout::OnDisable() {
    if (!system_) return;
    UISystem* s = system_;
    // Cleared first, so a repeated disable does nothing and each Acquire is matched by one
    // Release.
    system_ = nullptr;
    s->RemoveLayout(this);
    s->Release();
}

}  // namespace engine
