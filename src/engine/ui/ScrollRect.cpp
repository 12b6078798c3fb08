/*
 * Moves a content rect under a viewport by dragging, by coasting afterwards and by setting a
 * normalized position, and pulls it back whenever it leaves a gap at an edge. Distances and
 * velocity are in canvas units; MoveContent converts them for the content's parent. While enabled
 * it is registered with the UI system, whose layout pass clamps again when geometry or matrices
 * have changed.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

// Falls back to this object's own rect, adding a rect transform if it has none.
RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return RectTransform::Of(gameObject());
}

// Forgets the last seen state, so the next layout pass clamps even if no stamp has moved.
void ScrollRect::Changed() {
    seen_.valid = false;
    if (system_) system_->MarkLayoutDirty();
}

namespace {
bool SameMatrix(const Mat4& a, const Mat4& b) { return std::equal(std::begin(a.m), std::end(a.m), std::begin(b.m)); }
}  // namespace

void ScrollRect::LayoutPass() {
    RectTransform* c = content_.get();
    if (!c) return;
    RectTransform* v = viewport();
    const LayoutStamps now = LayoutStamps::Now();
    const Mat4& cm = c->transform()->localToWorldMatrix();
    const Mat4& vm = v->transform()->localToWorldMatrix();
    // The matrices are compared along with the stamps because moving a Transform does not raise
    // the geometry stamp.
    if (seen_.valid && seen_.content == c && seen_.viewport == v && seen_.stamps == now &&
        SameMatrix(seen_.contentMatrix, cm) && SameMatrix(seen_.viewportMatrix, vm))
        return;
    Clamp();
    // Read again after Clamp, which may have moved the content; the earlier values would make the
    // next pass run for nothing.
    seen_ = {
        true, c, v, c->transform()->localToWorldMatrix(), v->transform()->localToWorldMatrix(), LayoutStamps::Now()};
}

void ScrollRect::SetViewport(RectTransform* rt) {
    viewport_ = rt;
    Changed();
    if (rt && !rt->gameObject()->GetComponent<RectMask2D>()) rt->gameObject()->AddComponent<RectMask2D>();
}

void ScrollRect::Awake() {
    GameObject* v = viewport()->gameObject();
    if (!v->GetComponent<RectMask2D>()) v->AddComponent<RectMask2D>();
}

void ScrollRect::OnEnable() {
    // Each Acquire is paired with the Release in OnDisable.
    system_ = UISystem::Acquire();
    system_->AddLayout(this, transform());
    seen_.valid = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
    if (!system_) return;
    UISystem* s = system_;
    // Cleared before the calls below, so a Changed() reached from them finds no system to mark.
    system_ = nullptr;
    s->RemoveLayout(this);
    s->Release();
}

void ScrollRect::MoveContent(Vec2 d) {
    RectTransform* c = content_.get();
    if (!c) return;
    if (!horizontal_) d.x = 0;
    if (!vertical_) d.y = 0;
    if (d.x == 0 && d.y == 0) return;
    // Canvas units to the units of the content's parent.
    Vec2 scale{1, 1};
    // With a parent drawn at scale 2, a move of 10 canvas units is 5 local ones. A scale of zero
    // or less leaves the content where it is.
    if (RectTransform* parent = c->parentRect()) scale = parent->LocalToCanvas().Scale();
    if (scale.x <= 0 || scale.y <= 0) return;
    Vec3 lp = c->transform()->localPosition();
    lp.x += d.x / scale.x;
    lp.y += d.y / scale.y;
    c->transform()->SetLocalPosition(lp);
}

// Returns the correction in canvas units, zero on an axis that needed none; LateUpdate uses it to
// tell that an edge was hit.
Vec2 ScrollRect::Clamp() {
    RectTransform* c = content_.get();
    if (!c) return {};
    const UIRect cb = c->CanvasBounds(), vb = viewport()->CanvasBounds();
    Vec2 fix;
    if (vertical_) {
        // With the viewport from 0 to 100 and content from -150 to 80, the top is 20 short and the
        // fix is +20. Content from 30 to 260 leaves a gap below instead, and the fix is -30.
        if (cb.height() <= vb.height() || cb.max().y < vb.max().y) {
            fix.y = vb.max().y - cb.max().y;  // short content sticks to the top
        } else if (cb.min.y > vb.min.y) {
            fix.y = vb.min.y - cb.min.y;
        }
    }
    if (horizontal_) {
        // Short content sticks to the left edge here, as it does to the top on the other axis.
        if (cb.width() <= vb.width() || cb.min.x > vb.min.x) {
            fix.x = vb.min.x - cb.min.x;
        } else if (cb.max().x < vb.max().x) {
            fix.x = vb.max().x - cb.max().x;
        }
    }
    // Rounding leftovers count as no correction; otherwise they would stop the coasting in
    // LateUpdate.
    if (std::fabs(fix.x) < 1e-4f) fix.x = 0;
    if (std::fabs(fix.y) < 1e-4f) fix.y = 0;
    MoveContent(fix);
    return fix;
}

// 1 is the top and 0 the bottom. Content 300 high in a viewport of 100 has a range of 200, so a
// top edge 50 above the viewport's gives 0.75. Content that fits reports 1.
float ScrollRect::verticalNormalizedPosition() const {
    RectTransform* c = content_.get();
    if (!c) return 1;
    const UIRect cb = c->CanvasBounds(), vb = viewport()->CanvasBounds();
    const float range = cb.height() - vb.height();
    if (range <= 0) return 1;
    return 1 - Clamp01((cb.max().y - vb.max().y) / range);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    RectTransform* c = content_.get();
    if (!c || !vertical_) return;
    const UIRect cb = c->CanvasBounds(), vb = viewport()->CanvasBounds();
    const float range = cb.height() - vb.height();
    if (range <= 0) return;
    // The inverse of the getter: with a range of 200, 0.75 puts the content's top 50 above the
    // viewport's.
    const float wantedTop = vb.max().y + (1 - Clamp01(v)) * range;
    MoveContent({0, wantedTop - cb.max().y});
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    dragging_ = true;
    velocity_ = {};
    // Starts from the press, so the first OnDrag also makes up the distance moved before the drag
    // began.
    lastDrag_ = eventData.pressPosition;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    const Canvas* canvas = viewport()->canvas();
    if (!canvas || !dragging_) return;
    // Both points are converted before subtracting, which turns window pixels into canvas units
    // with y up.
    Vec2 d = canvas->ScreenToCanvas(eventData.position) - canvas->ScreenToCanvas(lastDrag_);
    lastDrag_ = eventData.position;
    if (!horizontal_) d.x = 0;
    if (!vertical_) d.y = 0;
    MoveContent(d);
    Clamp();
    const float dt = Time::unscaledDeltaTime();
    // Taken from the pointer's movement, even where Clamp undid it. OnEndDrag leaves it in place,
    // and LateUpdate coasts on from it.
    if (dt > 0) velocity_ = d / dt;
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
    if (dragging_) return;
    // Below one canvas unit per second the coasting ends, since the decay alone would only
    // approach zero.
    if (!inertia_ || velocity_.Length() < 1) {
        velocity_ = {};
        return;
    }
    const float dt = Time::unscaledDeltaTime();
    MoveContent(velocity_ * dt);
    const Vec2 fix = Clamp();
    // An axis that hit its edge stops while the other coasts on.
    if (fix.x != 0) velocity_.x = 0;
    if (fix.y != 0) velocity_.y = 0;
    // The power of dt makes the slowing independent of frame rate: at a rate of 0.25, half a
    // second halves the velocity, in one step or in many.
    velocity_ = velocity_ * std::pow(decelerationRate_, dt);
}

}  // namespace engine
