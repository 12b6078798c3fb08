#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
namespace {
// Calls fn(group) for each enabled group from `t` upwards, stopping after one that ignores its
// parents or when fn returns false.
template <class F>
void ForEachGroup(const Transform* t, F&& fn) {
    for (; t; t = t->parent()) {
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!fn(*g) || g->ignoreParentGroups()) return;
        }
    }
}
}  // namespace

void CanvasGroup::SetAlpha(float a) { alpha_ = std::isnan(a) ? 0.0f : Clamp01(a); }

float CanvasGroup::Alpha(const Transform* t) {
    float a = 1;
    ForEachGroup(t, [&](const CanvasGroup& g) {
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const Transform* t) {
    bool ok = true;
    ForEachGroup(t, [&](const CanvasGroup& g) {
        ok = g.interactable();
        return ok;
    });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const Transform* t) {
    bool ok = true;
    ForEachGroup(t, [&](const CanvasGroup& g) {
        ok = g.blocksRaycasts();
        return ok;
    });
    return ok;
}

}  // namespace engine
