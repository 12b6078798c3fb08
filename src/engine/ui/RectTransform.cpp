/*
 * Derives a rect's size, position and canvas mapping from its anchors, pivot and size delta,
 * walking up the parents at each query instead of storing results. The position lives in the
 * Transform, so changing the layout values would shift what the anchored position means. Setters
 * therefore go through ChangeKeepingPositions, which saves the anchored positions of the subtree,
 * makes the change, raises the geometry stamp and writes the positions back. Screen queries go
 * from window pixels to canvas space and then through the inverse of LocalToCanvas.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <typeinfo>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutStamps.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

LayoutStamps LayoutStamps::Now() {
    return {SceneChanges::hierarchy(), SceneChanges::activation(), RectTransform::geometryStamp()};
}

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// Lists a parent before its children, which the write-back relies on. The walk stops at a child
// without a rect transform, so rects below such an object are not collected.
void CollectPositions(RectTransform* rt, std::vector<std::pair<RectTransform*, Vec2>>& out) {
    out.emplace_back(rt, rt->anchoredPosition());
    for (Transform* child : rt->transform()->children())
        if (RectTransform* c = RectTransform::Get(child)) CollectPositions(c, out);
}
}  // namespace

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Of(GameObject* go) {
    if (RectTransform* rt = Get(go->transform())) return rt;
    return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Get(const Transform* t) {
    if (!t) return nullptr;
    // An exact type test: far cheaper than a cast search, and the class is final.
    for (const auto& c : t->gameObject()->components()) {
        const Behaviour& component = *c;
        if (typeid(component) == typeid(RectTransform)) return static_cast<RectTransform*>(c.get());
    }
    return nullptr;
}

// Returns the cached lists while the components match the stored keys in number, order, address
// and type. Otherwise everything is found anew, so a returned reference shows new contents after a
// later call.
const RectTransform::Parts& RectTransform::parts() const {
    const auto& comps = gameObject()->components();
    bool same = comps.size() == partsKey_.size();
    for (size_t i = 0; same && i < comps.size(); ++i) {
        const Behaviour& component = *comps[i];
        same = partsKey_[i].component == &component && partsKey_[i].type == &typeid(component);
    }
    if (same) return parts_;
    parts_ = Parts{};
    partsKey_.clear();
    for (const auto& c : comps) {
        Behaviour* b = c.get();
        partsKey_.push_back({b, &typeid(*b)});
        // The first matching branch takes the component, so each one is filed under a single kind.
        if (auto* g = dynamic_cast<CanvasGroup*>(b)) {
            parts_.groups.push_back(g);
        } else if (auto* gr = dynamic_cast<Graphic*>(b)) {
            parts_.graphics.push_back(gr);
        } else if (auto* m = dynamic_cast<RectMask2D*>(b)) {
            parts_.mask = m;
        } else if (auto* cv = dynamic_cast<Canvas*>(b)) {
            parts_.canvas = cv;
        }
    }
    return parts_;
}

// The anchors' share of the parent plus the size delta: in a 400 by 300 parent, anchors (0, 0) to
// (1, 0.5) with a delta of (-20, 10) give 380 by 160.
Vec2 RectTransform::SizeIn(Vec2 parentSize) const { return Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_; }

RectTransform* RectTransform::parentRect() const { return Get(transform()->parent()); }

Canvas* RectTransform::canvas() const {
    for (const Transform* t = transform(); t; t = t->parent()) {
        const RectTransform* rt = Get(t);
        // An object without a rect transform has no parts cache, so its canvas is searched for
        // directly.
        if (Canvas* c = rt ? rt->parts().canvas : t->gameObject()->GetComponent<Canvas>()) return c;
    }
    return nullptr;
}

// The size comes down from the topmost rect by recursion. A canvas sets the size only where there
// is no parent rect; a nested one is sized by its anchors like any other rect.
UIRect RectTransform::rect() const {
    const RectTransform* parent = parentRect();
    Vec2 size;
    if (parent) {
        size = SizeIn(parent->rect().size);
    } else if (const Canvas* c = parts().canvas) {
        size = c->size();
    } else {
        size = sizeDelta_;
    }
    // Puts the pivot at the origin: a 100 by 40 rect with pivot (0.5, 0) starts at (-50, 0).
    return {Vec2{0, 0} - Mul(pivot_, size), size};
}

// The point between the anchors, picked by the pivot, in the parent's local space. In a centred
// parent 400 wide, anchors 0.25 and 0.75 lie at -100 and 100, so a pivot of 0 gives -100 and one
// of 0.5 gives 0.
Vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRect();
    const UIRect p = parent ? parent->rect() : UIRect{};
    const Vec2 lo = p.min + Mul(p.size, anchorMin_);
    const Vec2 hi = p.min + Mul(p.size, anchorMax_);
    return lo + Mul(hi - lo, pivot_);
}

Vec2 RectTransform::anchoredPosition() const {
    const Vec3 lp = transform()->localPosition();
    return Vec2{lp.x, lp.y} - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    const Vec3 lp = transform()->localPosition();
    const Vec2 p = AnchorReference() + v;
    // Depth is carried over, as anchoring works on x and y only.
    transform()->SetLocalPosition({p.x, p.y, lp.z});
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }

Vec2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(sizeDelta_, Vec2{1, 1} - pivot_); }

// Moves the bottom-left corner and holds the top-right one. With width delta 100, pivot 0.5 and
// position 0, the offsets are -50 and 50; setting -30 shifts by 20, so the delta becomes 80, the
// position 10, and the right offset is still 50.
void RectTransform::SetOffsetMin(Vec2 v) {
    const Vec2 shift = v - offsetMin();
    const Vec2 pos = anchoredPosition();
    ChangeKeepingPositions([&] { sizeDelta_ = sizeDelta_ - shift; });
    SetAnchoredPosition(pos + Mul(shift, Vec2{1, 1} - pivot_));
}

// The mirror case: growth goes to the top-right, so the position moves by the pivot's share of the
// shift and the bottom-left corner stays.
void RectTransform::SetOffsetMax(Vec2 v) {
    const Vec2 shift = v - offsetMax();
    const Vec2 pos = anchoredPosition();
    ChangeKeepingPositions([&] { sizeDelta_ = sizeDelta_ + shift; });
    SetAnchoredPosition(pos + Mul(shift, pivot_));
}

// Each setter leaves an unchanged value alone: no positions rewritten, no layout woken.
void RectTransform::SetAnchorMin(Vec2 v) {
    if (v == anchorMin_) return;
    ChangeKeepingPositions([&] { anchorMin_ = v; });
}

void RectTransform::SetAnchorMax(Vec2 v) {
    if (v == anchorMax_) return;
    ChangeKeepingPositions([&] { anchorMax_ = v; });
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    ChangeKeepingPositions([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(Vec2 v) {
    if (v == pivot_) return;
    ChangeKeepingPositions([&] { pivot_ = v; });
}

void RectTransform::SetSizeDelta(Vec2 v) {
    if (v == sizeDelta_) return;
    ChangeKeepingPositions([&] { sizeDelta_ = v; });
}

// Takes the anchors' share off first: 300 wide in a 400 wide parent with full stretch stores a
// delta of -100. Without a parent rect the delta is the size itself.
void RectTransform::SetSize(Vec2 size) {
    const RectTransform* parent = parentRect();
    const Vec2 parentSize = parent ? parent->rect().size : Vec2{};
    SetSizeDelta(size - Mul(parentSize, anchorMax_ - anchorMin_));
}

// Anchors go first because the offsets are measured from them. Right and top are insets, hence the
// minus: 10 left and 20 right in a 400 wide parent leave 370.
void RectTransform::Stretch(float left, float bottom, float right, float top) {
    ChangeKeepingPositions([&] {
        anchorMin_ = {0, 0};
        anchorMax_ = {1, 1};
    });
    SetOffsetMin({left, bottom});
    SetOffsetMax({-right, -top});
}

// `change` should only touch the layout values: an anchored position set inside it is overwritten
// by the saved one.
void RectTransform::ChangeKeepingPositions(const std::function<void()>& change) {
    std::vector<std::pair<RectTransform*, Vec2>> saved;
    CollectPositions(this, saved);
    change();
    GeometryChanged();
    // Parents come before their children, so every reference point is final when it is used.
    for (auto& [rt, pos] : saved) rt->SetAnchoredPosition(pos);
}

Affine2D RectTransform::LocalToCanvas() const {
    const Canvas* c = canvas();
    const Mat4& world = transform()->localToWorldMatrix();
    if (!c) return Affine2D::FromMat4(world);
    // The canvas's own rect is already in canvas space, so the mapping is the identity, whatever
    // the canvas's place in the world.
    if (c->gameObject() == gameObject()) return {};
    return Affine2D::FromMat4(c->transform()->worldToLocalMatrix() * world);
}

std::array<Vec2, 4> RectTransform::CanvasCorners() const {
    const UIRect r = rect();
    const Affine2D m = LocalToCanvas();
    const Vec2 lo = r.min, hi = r.max();
    return {m.Apply(lo), m.Apply({lo.x, hi.y}), m.Apply(hi), m.Apply({hi.x, lo.y})};
}

// The upright box around all four corners, since a rotated rect's extremes need not be at its
// first and third corners.
UIRect RectTransform::CanvasBounds() const {
    const auto c = CanvasCorners();
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo, hi - lo};
}

// A mapping that cannot be inverted, as with a scale of zero, returns false and leaves `local` as
// it was.
bool RectTransform::CanvasToLocalPoint(Vec2 canvasPoint, Vec2& local) const {
    Affine2D inv;
    if (!LocalToCanvas().Invert(inv)) return false;
    local = inv.Apply(canvasPoint);
    return true;
}

bool RectTransform::ScreenToLocalPoint(Vec2 screen, Vec2& local) const {
    const Canvas* c = canvas();
    if (!c) return false;
    return CanvasToLocalPoint(c->ScreenToCanvas(screen), local);
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    return ScreenToLocalPoint(screen, local) && rect().Contains(local);
}

std::optional<Vec2> RectTransform::ScreenCenter() const {
    const Canvas* c = canvas();
    if (!c) return std::nullopt;
    // Uses the rect's centre, not its pivot; the two differ unless the pivot is (0.5, 0.5).
    return c->CanvasToScreen(LocalToCanvas().Apply(rect().center()));
}

}  // namespace engine
