/*
 * Combines the canvas groups on a transform and its ancestors into one opacity or one yes-or-no
 * answer. The three queries share a walk up the hierarchy that a group or the query itself can
 * end. Changes that affect interaction also raise a shared stamp, by which others can notice them.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Calls fn(group) for each enabled group from `t` upwards, stopping after one that ignores its
// parents or when fn returns false.
template <class F>
bool Visit(const CanvasGroup* g, F& fn) {
    if (!g->enabled()) return true;
    // The group's own setting is applied before its parents are cut off.
    return fn(*g) && !g->ignoreParentGroups();
}

template <class F>
void ForEachGroup(const Transform* t, F&& fn) {
    for (; t; t = t->parent()) {
        // With a rect transform the groups come from its parts list, without a component search.
        if (const RectTransform* rt = RectTransform::Get(t)) {
            for (const CanvasGroup* g : rt->parts().groups)
                if (!Visit(g, fn)) return;
        } else {
            for (const CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>())
                if (!Visit(g, fn)) return;
        }
    }
}
}  // namespace

void CanvasGroup::SetInteractable(bool v) {
    if (v == interactable_) return;
    interactable_ = v;
    ++settingsStamp_;
}

void CanvasGroup::SetIgnoreParentGroups(bool v) {
    if (v == ignoreParentGroups_) return;
    ignoreParentGroups_ = v;
    ++settingsStamp_;
}

// NaN is turned into 0 before it can reach the product in Alpha.
void CanvasGroup::SetAlpha(float a) { alpha_ = std::isnan(a) ? 0.0f : Clamp01(a); }

float CanvasGroup::Alpha(const Transform* t) {
    float a = 1;
    ForEachGroup(t, [&](const CanvasGroup& g) {
        // Nested groups of 0.5 and 0.5 give 0.25.
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const Transform* t) {
    bool ok = true;
    ForEachGroup(t, [&](const CanvasGroup& g) {
        // A refusal ends the walk, so one refusing group decides the result; without groups it
        // stays true.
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
