#pragma once
// One picture (or plain colour) on the 2D layer, in canvas units (origin top-left, y down).
#include "engine/Math.h"
#include "engine/render/FillGeometry.h"
#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"

namespace engine {

struct CanvasQuad {
    Rect rect;
    const Sprite* sprite = nullptr;  // none: a plain rectangle of `color`
    Color color = Color::White();    // tint
    float opacity = 1;               // multiplies the tint's alpha
    float rotation = 0;              // degrees, clockwise on screen, around the pivot
    Vec2 pivot{0.5f, 0.5f};          // fraction of the rect
    bool sliced = false;             // keep the sprite's borders unstretched; a horizontal fill cuts
                                     // the pieces (a bar with round ends), a radial one draws unsliced
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;
};

}  // namespace engine
