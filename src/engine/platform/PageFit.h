#pragma once
// The size of the game's canvas on a browser page. The game is laid out for a portrait screen
// (540 x 960) and scales its layout to the canvas's width, showing more above and below on a
// taller one: the canvas takes the page's whole height, and its whole width up to the layout's
// shape, so a wide desktop page shows the game in a portrait column. Its drawing buffer has the
// device's pixels (devicePixelRatio per CSS pixel), so the game is sharp on a high-density screen.
#include "engine/Math.h"

namespace engine {

struct PageFit {
    int cssWidth = 1, cssHeight = 1;      // the canvas on the page, CSS pixels (the window's size)
    int pixelWidth = 1, pixelHeight = 1;  // its drawing buffer, device pixels

    // `page`: the page's inner size in CSS pixels; `pixelRatio`: device pixels per CSS pixel.
    // Sizes below one pixel and ratios that are not positive numbers count as one.
    static PageFit For(Vec2 page, float pixelRatio, Vec2 layout = {540, 960});

    bool operator==(const PageFit&) const = default;
};

}  // namespace engine
