#pragma once
// A behaviour that places other rects (a grid, a scroll view). The UI's layout pass calls it twice
// per frame, before pointer events are handled and after LateUpdate: by layout order, then parents
// before children.
namespace engine {

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void LayoutPass() = 0;
    // Lower runs first: grids (0) size their content before scroll views (1) clamp it.
    virtual int layoutOrder() const { return 0; }
};

}  // namespace engine
