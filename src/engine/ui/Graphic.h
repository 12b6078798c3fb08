#pragma once
// Base of the visible widgets (Image, Text): a colour, whether it takes pointer hits, and a tint
// that a control (a button's pressed or disabled look) multiplies into the colour.
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/ui/UIRect.h"

namespace engine {

class RectTransform;

class Graphic : public Behaviour {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    void SetAlpha(float a) { color_.a = a; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    RectTransform* rectTransform() const;
    // Colour times tint, the alpha also times `groupAlpha`.
    Color DrawColor(float groupAlpha = 1) const;
    // Whether a point of local space hits this graphic whose rect is `rect`.
    virtual bool HitTest(Vec2 local, const UIRect& rect) const { return rect.Contains(local); }

protected:
    explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_;
};

}  // namespace engine
