/*
 * Settles at construction whether frames are swapped in whole or shown as the rectangles the
 * renderer last drew, so Present has to follow its frame's Submit.
 */
#include "engine/render/FramePresenter.h"

namespace engine {

FramePresenter::FramePresenter(Window& window, GlesRenderer& renderer) : window_(window), renderer_(renderer) {
    inParts_ = renderer_.DrawIntoKeptWindow(window_.CanShowParts());
}

void FramePresenter::Present() {
    if (!inParts_) {
        window_.Present();
        return;
    }
    areas_.clear();
    for (const DamageGrid::PixelRect& r : renderer_.lastDrawn()) areas_.push_back({r.x, r.y, r.width, r.height});
    window_.ShowParts(areas_);
}

}  // namespace engine
