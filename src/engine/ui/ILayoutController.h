#pragma once
// A behaviour that places other rects (a grid, a scroll view). The UI's layout pass calls it once
// per frame, before pointer events are handled and again after LateUpdate, parents before children.
namespace engine {

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void LayoutPass() = 0;
    // Lower runs first among controllers at the same depth of the hierarchy.
    virtual int layoutOrder() const { return 0; }
};

}  // namespace engine
