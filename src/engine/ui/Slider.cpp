/*
 * Keeps a value inside a range and shows it through the x anchors of the fill and handle rects.
 * Value changes meet in Set, which clamps, stores, moves the anchors and then notifies, so a
 * listener finds the slider already up to date. Presses and drags become a fraction of the track's
 * width and take the same path.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A maximum below the minimum is raised to it, so SetRange(5, 2) gives 5 to 5. Clamping the old
// value again may change it, and listeners then hear of it.
void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = max < min ? min : max;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
}

float Slider::Clamped(float v) const {
    // NaN compares false with both bounds, so std::clamp would return it unchanged.
    if (std::isnan(v)) v = min_;
    v = std::clamp(v, min_, max_);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::SetValue(float v) { Set(v, true); }

void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    const float nv = Clamped(v);
    const bool changed = nv != value_;
    value_ = nv;
    UpdateVisuals();
    if (changed && notify) Engine::SafeCall(this, "onValueChanged", [this] { onValueChanged.Invoke(value_); });
}

// From 10 to 20, a value of 15 gives 0.5; an empty range gives 0 instead of dividing by zero.
float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetNormalizedValue(float n) { SetValue(Lerp(min_, max_, std::isnan(n) ? 0.0f : Clamp01(n))); }

bool Slider::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(transform());
}

void Slider::SetFillRect(RectTransform* rt) {
    fill_ = rt;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rt) {
    handle_ = rt;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    if (RectTransform* f = fill_.get()) f->SetAnchors({0, f->anchorMin().y}, {n, f->anchorMax().y});
    if (RectTransform* h = handle_.get()) h->SetAnchors({n, h->anchorMin().y}, {n, h->anchorMax().y});
}

void Slider::SetFromPointer(const PointerEventData& eventData) {
    if (!IsInteractable()) return;
    // The track is the area the fill (or the handle) moves in: its parent, else the slider.
    RectTransform* track = nullptr;
    if (RectTransform* f = fill_.get()) track = f->parentRect();
    if (!track)
        if (RectTransform* h = handle_.get()) track = h->parentRect();
    if (!track) track = RectTransform::Of(gameObject());
    Vec2 local;
    if (!track->ScreenToLocalPoint(eventData.position, local)) return;
    const UIRect r = track->rect();
    if (r.size.x <= 0) return;
    // On a track starting at x -100 and 200 wide, a local x of 50 gives 0.75.
    SetNormalizedValue((local.x - r.min.x) / r.size.x);
}

void Slider::OnPointerDown(PointerEventData& eventData) { SetFromPointer(eventData); }

void Slider::OnDrag(PointerEventData& eventData) { SetFromPointer(eventData); }

void Slider::OnEnable() { UpdateVisuals(); }

}  // namespace engine
