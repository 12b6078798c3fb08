#pragma once
// Many small pictures in few textures, so the 2D layer draws them in one batch. Each picture is
// copied with a one-pixel extruded edge, so linear filtering never mixes in a neighbour.
#include <memory>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/RectPacker.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

class TextureAtlas {
public:
    explicit TextureAtlas(int pageSize = 1024, bool smooth = true);

    // Always succeeds: a new page opens when the open ones are full, and a picture larger than a
    // page gets a texture of its own.
    Sprite Add(const Bitmap& picture);
    // A picture drawn sliced: the borders (pixels) keep their size when the sprite is stretched.
    Sprite AddSliced(const Bitmap& picture, float left, float top, float right, float bottom);

    int pageSize() const { return pageSize_; }
    size_t pageCount() const { return pages_.size(); }
    const std::shared_ptr<Texture>& page(size_t i) const { return pages_[i].texture; }

private:
    struct Page {
        std::shared_ptr<Texture> texture;
        RectPacker packer;
    };
    static constexpr int kPad = 1;

    int pageSize_;
    bool smooth_;
    std::vector<Page> pages_;
};

}  // namespace engine
