/*
 * Fixes the canvas height first, caps the width by the layout's shape, and takes the drawing
 * buffer from the already rounded CSS size.
 */
#include "engine/platform/PageFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

int AtLeastOne(float v) { return std::isfinite(v) ? std::max(1, static_cast<int>(std::floor(v))) : 1; }

}  // namespace

PageFit PageFit::For(Vec2 page, float pixelRatio, Vec2 layout) {
    const float ratio = std::isfinite(pixelRatio) && pixelRatio > 0 ? pixelRatio : 1.0f;
    PageFit fit;
    fit.cssHeight = AtLeastOne(page.y);
    // A 1920 x 1080 page with the default layout gives 1080 * 540 / 960 = 607.5, so cssWidth
    // becomes 607.
    const float widest = layout.y > 0 ? static_cast<float>(fit.cssHeight) * layout.x / layout.y : page.x;
    fit.cssWidth = AtLeastOne(std::min(page.x, widest));
    fit.pixelWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(fit.cssWidth) * ratio)));
    fit.pixelHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(fit.cssHeight) * ratio)));
    return fit;
}

}  // namespace engine
