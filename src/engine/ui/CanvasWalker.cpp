/*
 * Walks the tree recursively from the canvas's own object, handing each enabled graphic to the
 * visitor together with its accumulated state. At each object, Visit first works out the transform
 * and rect, then folds in the groups, calls the visitor, and finally narrows the clip for the
 * children. State is passed by value, so what one branch changes never reaches its siblings.
 */
#include "engine/ui/CanvasWalker.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
Affine2D LocalAffine(const Transform* t) {
    return Affine2D::FromMat4(Mat4::TRS(t->localPosition(), t->localRotation(), t->localScale()));
}

// Nested groups multiply: alpha 0.5 inside alpha 0.5 gives 0.25, while a group that ignores its
// parents starts again at 0.5. A disabled group leaves the state untouched.
void ApplyGroup(const CanvasGroup& g, CanvasWalker::State& state) {
    if (!g.enabled()) return;
    if (g.ignoreParentGroups()) {
        state.alpha = g.alpha();
        state.blocksRaycasts = g.blocksRaycasts();
        state.interactable = g.interactable();
    } else {
        state.alpha *= g.alpha();
        state.blocksRaycasts = state.blocksRaycasts && g.blocksRaycasts();
        state.interactable = state.interactable && g.interactable();
    }
}
}  // namespace

void CanvasWalker::Walk(Canvas& canvas, const Visitor& visit) {
    if (!canvas.isActiveAndEnabled()) return;
    // The root is canvas space itself.
    State root;
    const Vec2 size = canvas.size();
    const Vec2 pivot = canvas.rectTransform()->pivot();
    root.rect = {Vec2{-pivot.x * size.x, -pivot.y * size.y}, size};
    // Moves the origin from the pivot to the lower corner: with size 800x600 and pivot (0.5, 0.5),
    // local (-400, -300) becomes canvas (0, 0).
    root.toCanvas = {1, 0, 0, 1, -root.rect.min.x, -root.rect.min.y};
    Visit(canvas.transform(), root, size, true, visit);
}

void CanvasWalker::Visit(Transform* t, State state, Vec2 parentSize, bool root, const Visitor& visit) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy() || go->destroyPending()) return;
    const RectTransform* rt = RectTransform::Get(t);
    if (!root) {
        // One more step of the transform; the rect measured in the parent's (a plain object has
        // none, and its children measure from a zero-size parent).
        state.toCanvas = state.toCanvas * LocalAffine(t);
        const Vec2 size = rt ? rt->SizeIn(parentSize) : Vec2{};
        const Vec2 pivot = rt ? rt->pivot() : Vec2{};
        state.rect = {Vec2{-pivot.x * size.x, -pivot.y * size.y}, size};
    }
    if (!rt) {
        for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) ApplyGroup(*g, state);
        for (Graphic* g : go->GetComponents<Graphic>())
            if (g->enabled()) visit(*g, state);
    } else {
        const RectTransform::Parts& parts = rt->parts();
        for (CanvasGroup* g : parts.groups) ApplyGroup(*g, state);
        for (Graphic* g : parts.graphics)
            if (g->enabled()) visit(*g, state);
        // Runs after the object's own graphics were visited, so a mask clips its descendants but
        // not itself.
        if (parts.mask && parts.mask->enabled()) {
            const Affine2D& m = state.toCanvas;
            const Vec2 lo = state.rect.min, hi = state.rect.max();
            const Vec2 c[4] = {m.Apply(lo), m.Apply({lo.x, hi.y}), m.Apply(hi), m.Apply({hi.x, lo.y})};
            // The clip is an axis-aligned box, so a rotated mask clips to the bounds of its four
            // corners.
            Vec2 bmin = c[0], bmax = c[0];
            for (const Vec2& p : c) {
                bmin = {std::min(bmin.x, p.x), std::min(bmin.y, p.y)};
                bmax = {std::max(bmax.x, p.x), std::max(bmax.y, p.y)};
            }
            const UIRect bounds{bmin, bmax - bmin};
            // Without an earlier clip there is nothing to intersect with; state.clip has meaning
            // only once clipped is set.
            state.clip = state.clipped ? UIRect::Intersect(state.clip, bounds) : bounds;
            state.clipped = true;
        }
    }
    const Vec2 size = state.rect.size;
    const auto& children = t->children();
    for (size_t i = 0; i < children.size(); ++i) Visit(children[i], state, size, false, visit);
}

}  // namespace engine
