/*
 * Keeps the canvas scale in step with its inputs: both setters end in Update, which blends the two
 * axis ratios as logarithms.
 */
#include "engine/render/CanvasScaler.h"

#include <cmath>

namespace engine {

void CanvasScaler::SetReference(Vec2 referenceResolution, float matchWidthOrHeight) {
    if (referenceResolution.x > 0 && referenceResolution.y > 0) reference_ = referenceResolution;
    match_ = Clamp01(matchWidthOrHeight);
    Update();
}

void CanvasScaler::SetScreenSize(int width, int height) {
    screen_ = {static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height))};
    Update();
}

void CanvasScaler::Update() {
    // With reference 1080 x 1920, screen 1080 x 960 and match 0.5, the logs 0 and -1 blend to
    // -0.5, a scale of about 0.707.
    const float lw = std::log2(screen_.x / reference_.x), lh = std::log2(screen_.y / reference_.y);
    scale_ = std::exp2(Lerp(lw, lh, match_));
}

}  // namespace engine
