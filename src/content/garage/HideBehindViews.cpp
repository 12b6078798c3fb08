/*
 * Checks the listed views every frame and makes the layer's group fully transparent or fully
 * opaque to match.
 */
#include "content/garage/HideBehindViews.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIView.h"

namespace content {

bool HideBehindViews::AnyViewOpen() const {
    for (const engine::UIView* v : views)
        if (v && v->gameObject()->activeInHierarchy() && v->IsVisible()) return true;
    return false;
}

void HideBehindViews::Awake() {
    if (!group) group = GetComponent<engine::CanvasGroup>();
}

// Alpha is written every frame, so a value set elsewhere does not last.
void HideBehindViews::LateUpdate() {
    if (group) group->SetAlpha(AnyViewOpen() ? 0.0f : 1.0f);
}

}  // namespace content
