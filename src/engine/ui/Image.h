#pragma once
// A picture (or a plain colour) filling its rect. A fill method shows only part of it: from the
// left (horizontal) or clockwise from the top (radial), `fillAmount` 0..1 of it. With
// `preserveAspect` the picture keeps its shape, centred in the rect.
#include <memory>

#include "engine/render/FillGeometry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIRect.h"

namespace engine {

class Image : public Graphic {
public:
    Image() : Graphic(true) {}

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }

    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; not-a-number counts as 0.
    void SetFillAmount(float amount);

    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { preserveAspect_ = v; }
    // Draw the sprite's borders unstretched (rounded panels).
    bool sliced() const { return sliced_; }
    void SetSliced(bool v) { sliced_ = v; }

    // Sizes the rect to the sprite's pixel size.
    void SetNativeSize();
    // The part of the local rect the picture covers.
    UIRect DrawRect() const;
    UIRect DrawRect(const UIRect& rect) const;

private:
    std::shared_ptr<const Sprite> sprite_;
    FillMethod fillMethod_ = FillMethod::None;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
    bool sliced_ = false;
};

}  // namespace engine
