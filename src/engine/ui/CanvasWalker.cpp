#include "engine/ui/CanvasWalker.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void CanvasWalker::Walk(Canvas& canvas, const Visitor& visit) {
    if (!canvas.isActiveAndEnabled()) return;
    Visit(canvas.transform(), State{}, visit);
}

void CanvasWalker::Visit(Transform* t, State state, const Visitor& visit) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy() || go->destroyPending()) return;
    const RectMask2D* mask = nullptr;
    const auto& components = go->components();
    for (const auto& c : components) {
        Behaviour* b = c.get();
        if (auto* g = dynamic_cast<CanvasGroup*>(b)) {
            if (!g->enabled()) continue;
            if (g->ignoreParentGroups()) {
                state.alpha = g->alpha();
                state.blocksRaycasts = g->blocksRaycasts();
                state.interactable = g->interactable();
            } else {
                state.alpha *= g->alpha();
                state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts();
                state.interactable = state.interactable && g->interactable();
            }
        } else if (auto* m = dynamic_cast<RectMask2D*>(b)) {
            if (m->enabled()) mask = m;
        }
    }
    for (const auto& c : components)
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) visit(*g, state);
    if (mask) {
        const UIRect bounds = RectTransform::Of(go)->CanvasBounds();
        state.clip = state.clipped ? UIRect::Intersect(state.clip, bounds) : bounds;
        state.clipped = true;
    }
    const auto& children = t->children();
    for (size_t i = 0; i < children.size(); ++i) Visit(children[i], state, visit);
}

}  // namespace engine
