#pragma once
// Lays its active children out in a grid of equal cells, in sibling order, row by row from the
// start corner. The column count is fixed (FixedColumnCount), follows a fixed row count, or is as
// many as fit the width (Flexible). The grid block is placed in the free space by `childAlignment`
// (fractions, y up: (0, 1) upper left, (0.5, 1) upper centre). With `fitHeight` the grid's own
// rect grows or shrinks to its rows (the content of a scrolling list).
//
// Children get anchors at the grid's upper-left corner and the cell size. The layout is redone
// when the children, their order or activity, the grid's size or its settings change; the layout
// pass looks at the children and the size only when the hierarchy, an activation or a rect changed.
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/LayoutStamps.h"

namespace engine {

class RectTransform;
class UISystem;

class GridLayout : public Behaviour, public ILayoutController {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize() const { return cellSize_; }
    Vec2 spacing() const { return spacing_; }
    Corner startCorner() const { return startCorner_; }
    Constraint constraint() const { return constraint_; }
    int constraintCount() const { return constraintCount_; }
    Vec2 childAlignment() const { return alignment_; }
    bool fitHeight() const { return fitHeight_; }

    void SetCellSize(Vec2 v);
    void SetSpacing(Vec2 v);
    void SetPadding(float left, float right, float top, float bottom);
    void SetStartCorner(Corner c);
    void SetConstraint(Constraint c, int count);
    void SetColumns(int count) { SetConstraint(Constraint::FixedColumnCount, count); }
    void SetChildAlignment(Vec2 v);
    void SetFitHeight(bool v);

    // Columns and rows used for `childCount` children.
    void GridSize(int childCount, int& columns, int& rows) const;
    // Lays the children out now.
    void LayoutNow();
    void SetDirty() { Changed(); }
    // How many times the children were laid out.
    uint64_t layouts() const { return layouts_; }

    void LayoutPass() override;
    int layoutOrder() const override { return 0; }
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();
    void ActiveChildren(std::vector<RectTransform*>& out) const;
    // Whether the children placed now are those of the last layout, in the same order.
    bool SameChildren() const;

    Vec2 cellSize_{100, 100};
    Vec2 spacing_;
    float padLeft_ = 0, padRight_ = 0, padTop_ = 0, padBottom_ = 0;
    Corner startCorner_ = Corner::UpperLeft;
    Constraint constraint_ = Constraint::FixedColumnCount;
    int constraintCount_ = 2;
    Vec2 alignment_{0, 1};
    bool fitHeight_ = false;

    bool dirty_ = true;
    LayoutStamps seen_;
    uint64_t layouts_ = 0;
    std::vector<RectTransform*> children_;  // kept so that a layout allocates nothing
    std::vector<const void*> lastChildren_;
    Vec2 lastSize_;
    UISystem* system_ = nullptr;
};

}  // namespace engine
