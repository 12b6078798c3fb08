#pragma once
// Maps the 2D layer's reference units onto the screen: the canvas is laid out for a reference
// resolution (1080 x 1920) and scaled to the drawable size, matching its width (0), its height (1)
// or a blend between them (logarithmic, so 0.5 treats growing and shrinking alike).
// Canvas units: origin at the top-left, y down. Screen positions here are drawable pixels; a
// window's pointer positions are window pixels, so multiply them by Window::pixelRatio() first.
#include "engine/Math.h"

namespace engine {

class CanvasScaler {
public:
    void SetReference(Vec2 referenceResolution, float matchWidthOrHeight);
    void SetScreenSize(int width, int height);  // drawable pixels

    Vec2 referenceResolution() const { return reference_; }
    float matchWidthOrHeight() const { return match_; }
    Vec2 screenSize() const { return screen_; }

    // Screen pixels per canvas unit.
    float Scale() const { return scale_; }
    // The whole screen in canvas units (one axis equals the reference, the other follows the shape).
    Vec2 CanvasSize() const { return {screen_.x / scale_, screen_.y / scale_}; }
    Vec2 ScreenToCanvas(Vec2 screenPixels) const { return screenPixels / scale_; }
    Vec2 CanvasToScreen(Vec2 canvas) const { return canvas * scale_; }

private:
    void Update();

    Vec2 reference_{1080, 1920};
    float match_ = 0.5f;
    Vec2 screen_{540, 960};
    float scale_ = 0.5f;
};

}  // namespace engine
