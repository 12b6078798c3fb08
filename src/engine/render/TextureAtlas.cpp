/*
 * Packs pictures into shared page textures and returns sprites that say where each one lies. Add
 * first scans the pixels for opacity and uniform colour, then tries the open pages in order, opens
 * another when none has room, and copies the picture in with its edge repeated around it.
 * AddSliced goes through Add and then judges the middle part on its own. Sprites share ownership
 * of their page's texture, so it can outlive the atlas.
 */
#include "engine/render/TextureAtlas.h"

#include <algorithm>

namespace engine {

namespace {

// Whether every pixel of the region (clamped to the picture) is fully opaque.
bool Opaque(const Bitmap& picture, int x0, int y0, int x1, int y1) {
    x0 = std::max(0, x0);
    y0 = std::max(0, y0);
    x1 = std::min(picture.width(), x1);
    y1 = std::min(picture.height(), y1);
    // An empty region counts as not opaque, so an empty picture does not get the flag.
    if (x0 >= x1 || y0 >= y1) return false;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (picture.At(x, y).a != 255) return false;
    return true;
}

// Whether every pixel of the region (clamped to the picture) has one colour, and which.
bool Uniform(const Bitmap& picture, int x0, int y0, int x1, int y1, Rgba8& colour) {
    x0 = std::max(0, x0);
    y0 = std::max(0, y0);
    x1 = std::min(picture.width(), x1);
    y1 = std::min(picture.height(), y1);
    if (x0 >= x1 || y0 >= y1) return false;
    colour = picture.At(x0, y0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!(picture.At(x, y) == colour)) return false;
    return true;
}

}  // namespace

TextureAtlas::TextureAtlas(int pageSize, bool smooth) : pageSize_(std::max(16, pageSize)), smooth_(smooth) {}

Sprite TextureAtlas::Add(const Bitmap& picture) {
    Sprite sprite;
    sprite.size = {static_cast<float>(picture.width()), static_cast<float>(picture.height())};
    sprite.opaque = Opaque(picture, 0, 0, picture.width(), picture.height());
    sprite.uniform = Uniform(picture, 0, 0, picture.width(), picture.height(), sprite.uniformColour);
    if (!sprite.uniform && smooth_ && picture.height() > 1) {
        auto rows = std::make_shared<std::vector<Rgba8>>(static_cast<size_t>(picture.height()));
        bool each = true;
        for (int y = 0; y < picture.height() && each; ++y)
            each = Uniform(picture, 0, y, picture.width(), y + 1, (*rows)[static_cast<size_t>(y)]);
        if (each) sprite.rowColours = std::move(rows);
    }
    const int w = picture.width() + 2 * kPad, h = picture.height() + 2 * kPad;
    if (picture.empty()) return sprite;
    // The padding counts: with 1024 pages, a picture 1023 wide needs 1025 and gets its own
    // texture, its uv left at the Sprite's default.
    if (w > pageSize_ || h > pageSize_) {
        sprite.texture = std::make_shared<Texture>(picture, smooth_);
        return sprite;
    }

    std::optional<RectPacker::Position> pos;
    Page* target = nullptr;
    for (Page& p : pages_) {
        if ((pos = p.packer.Insert(w, h))) {
            target = &p;
            break;
        }
    }
    if (!target) {
        // The size check above means the padded picture fits an empty page, which the use of pos
        // below relies on.
        pages_.push_back({std::make_shared<Texture>(Bitmap(pageSize_, pageSize_), smooth_), RectPacker(pageSize_, pageSize_)});
        target = &pages_.back();
        pos = target->packer.Insert(w, h);
    }

    // The edited region includes the padding, so the repeated edge is uploaded along with the
    // picture.
    Bitmap& px = target->texture->Edit({pos->x, pos->y, w, h});
    const int ox = pos->x + kPad, oy = pos->y + kPad;
    px.Blit(picture, ox, oy);
    // Extrude the edges into the padding.
    const int pw = picture.width(), ph = picture.height();
    for (int y = -kPad; y < ph + kPad; ++y)
        for (int x = -kPad; x < pw + kPad; ++x) {
            if (x >= 0 && x < pw && y >= 0 && y < ph) continue;
            // Clamping picks the nearest edge pixel, so the corner at (-1, -1) copies pixel (0,
            // 0).
            px.At(ox + x, oy + y) = picture.At(std::clamp(x, 0, pw - 1), std::clamp(y, 0, ph - 1));
        }

    sprite.texture = target->texture;
    const float s = static_cast<float>(pageSize_);
    sprite.uv = {ox / s, oy / s, pw / s, ph / s};
    return sprite;
}

Sprite TextureAtlas::AddSliced(const Bitmap& picture, float left, float top, float right, float bottom) {
    Sprite sprite = Add(picture);
    sprite.borderLeft = left;
    sprite.borderTop = top;
    sprite.borderRight = right;
    sprite.borderBottom = bottom;
    // The middle as filtering samples it: a pixel more on each side.
    const int x0 = static_cast<int>(left) - 1, y0 = static_cast<int>(top) - 1;
    // For a picture 30 wide with borders of 10, the middle 10..20 widens to 9..21.
    const int x1 = picture.width() - static_cast<int>(right) + 1, y1 = picture.height() - static_cast<int>(bottom) + 1;
    sprite.opaqueCentre = sprite.opaque || Opaque(picture, x0, y0, x1, y1);
    // When the whole picture is uniform the scan is skipped and the colour from Add stays;
    // otherwise the scan overwrites uniformColour, which means something only if a flag is set.
    sprite.uniformCentre = sprite.uniform || Uniform(picture, x0, y0, x1, y1, sprite.uniformColour);
    return sprite;
}

}  // namespace engine
