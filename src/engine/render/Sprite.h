#pragma once
// A picture to draw: a region of a texture (often an atlas page). Borders, in pixels of the
// picture, mark the parts a sliced draw keeps unstretched (rounded corners of a panel).
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/Rgba8.h"
#include "engine/render/Texture.h"

namespace engine {

struct Sprite {
    std::shared_ptr<Texture> texture;  // none: plain white, so the colour alone shows
    Rect uv{0, 0, 1, 1};               // u to the right, v down, 0..1 of the texture
    Vec2 size;                         // the picture's size in pixels
    float borderLeft = 0, borderTop = 0, borderRight = 0, borderBottom = 0;
    // Every pixel fully opaque: in the whole picture, or inside the borders (a sliced panel's
    // middle), so those parts are drawn without blending.
    bool opaque = false;
    bool opaqueCentre = false;
    // One colour everywhere (the whole picture), or in the middle as filtering samples it (a
    // sliced panel's): those parts are drawn as that plain colour, without sampling the texture.
    bool uniform = false;
    bool uniformCentre = false;
    Rgba8 uniformColour{};
    // Each row one colour (a vertical gradient), top first: with linear filtering the picture is
    // those colours blended from row centre to row centre, which vertex colours draw without sampling.
    std::shared_ptr<const std::vector<Rgba8>> rowColours{};

    bool HasBorder() const { return borderLeft > 0 || borderTop > 0 || borderRight > 0 || borderBottom > 0; }
};

}  // namespace engine
