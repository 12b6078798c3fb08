/*
 * Numbers each new texture from a shared counter and gathers edits into one dirty rectangle, which
 * grows until ClearDirty empties it.
 */
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

namespace {
uint64_t nextTextureId = 1;
}

Texture::Texture(Bitmap pixels, bool smooth) : id_(nextTextureId++), pixels_(std::move(pixels)), smooth_(smooth) {}

Bitmap& Texture::Edit(Region r) {
    const int x0 = std::clamp(r.x, 0, width()), y0 = std::clamp(r.y, 0, height());
    const int x1 = std::clamp(r.x + r.width, 0, width()), y1 = std::clamp(r.y + r.height, 0, height());
    if (x1 > x0 && y1 > y0) {
        if (dirty_.Empty()) {
            dirty_ = {x0, y0, x1 - x0, y1 - y0};
        } else {
            // The union can take in untouched pixels: edits at x 0..10 and 90..100 leave a region
            // 100 wide.
            const int l = std::min(dirty_.x, x0), t = std::min(dirty_.y, y0);
            const int rr = std::max(dirty_.x + dirty_.width, x1), b = std::max(dirty_.y + dirty_.height, y1);
            dirty_ = {l, t, rr - l, b - t};
        }
    }
    return pixels_;
}

}  // namespace engine
