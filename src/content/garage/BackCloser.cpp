/*
 * Turns a key press into closing at most one view, skipping entries that are null, inactive or not
 * visible.
 */
#include "content/garage/BackCloser.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIView.h"

namespace content {

bool BackCloser::CloseTopMost() {
    for (const Entry& e : entries) {
        if (!e.view || !e.view->gameObject()->activeInHierarchy() || !e.view->IsVisible()) continue;
        // Clicking runs whatever listeners the button has, which a bare Hide would skip.
        if (e.close)
            e.close->Click();
        else
            e.view->Hide();
        return true;
    }
    return false;
}

void BackCloser::Update() {
    const engine::Input& input = engine::Input::Current();
    if (input.GetKeyDown("Escape") || input.GetKeyDown("AC Back")) CloseTopMost();
}

}  // namespace content
