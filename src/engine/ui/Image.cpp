/*
 * Keeps the fill amount in range and works out which part of the rect the picture covers. A
 * missing sprite or an empty size leaves the rect as it is, which also avoids dividing by zero.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : Clamp01(amount); }

void Image::SetNativeSize() {
    if (sprite_ && sprite_->size.x > 0 && sprite_->size.y > 0) rectTransform()->SetSize(sprite_->size);
}

UIRect Image::DrawRect() const { return DrawRect(rectTransform()->rect()); }

UIRect Image::DrawRect(const UIRect& r) const {
    if (!preserveAspect_ || !sprite_ || sprite_->size.x <= 0 || sprite_->size.y <= 0 || r.size.x <= 0 ||
        r.size.y <= 0)
        return r;
    const float spriteAspect = sprite_->size.x / sprite_->size.y;
    Vec2 size = r.size;
    // A 2:1 sprite in a 100x100 rect keeps the width and becomes 100x50.
    if (r.size.x / r.size.y > spriteAspect) {
        size.x = r.size.y * spriteAspect;
    } else {
        size.y = r.size.x / spriteAspect;
    }
    return {r.center() - size * 0.5f, size};
}

}  // namespace engine
