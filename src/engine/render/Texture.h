#pragma once
// A picture kept in memory that the renderer mirrors on the GPU. Edits mark a dirty region so the
// renderer uploads only what changed (glyphs are added to a font's atlas page one by one).
#include <cstdint>

#include "engine/render/Bitmap.h"

namespace engine {

class Texture {
public:
    struct Region {
        int x = 0, y = 0, width = 0, height = 0;
        bool Empty() const { return width <= 0 || height <= 0; }
    };

    explicit Texture(Bitmap pixels, bool smooth = true);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    uint64_t id() const { return id_; }
    int width() const { return pixels_.width(); }
    int height() const { return pixels_.height(); }
    bool smooth() const { return smooth_; }  // linear filtering, else nearest
    const Bitmap& pixels() const { return pixels_; }

    // Write access to the pixels; the region given is uploaded again.
    Bitmap& Edit(Region changed);
    Bitmap& EditAll() { return Edit({0, 0, width(), height()}); }

    // Renderer side: the region changed since the last upload.
    const Region& dirty() const { return dirty_; }
    void ClearDirty() { dirty_ = {}; }

private:
    uint64_t id_;
    Bitmap pixels_;
    bool smooth_;
    Region dirty_;
};

}  // namespace engine
