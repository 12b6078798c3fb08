/*
 * Shows a random line of praise, punches its scale and hides the banner again through a delayed
 * call by name.
 */
#include "game/race/CheerTransition_C.h"

#include "engine/platform/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"

CheerTransition_C::CheerTransition_C() {
    DefineOperation("DeactivateCheerPanel", [this] { DeactivateCheerPanel(); });
}

void CheerTransition_C::ActivateCheerTransition() {
    // The keys must run from 0 without gaps: operator[] on a missing one would insert and show an
    // empty string.
    const int32_t k = engine::Random::Current().Range(0, static_cast<int32_t>(cheerupDictionary.size()));
    if (cheerUpText) {
        cheerUpText->SetText(cheerupDictionary[k]);
        engine::Tweens::PunchScale(cheerUpText->transform(), {0.1f, 0.1f, 0.1f}, 0.2f, 10, 1)
            .SetDelay(0.1f)
            .SetEase(engine::Ease::Linear);
    }
    if (view) view->Show();
    Invoke("DeactivateCheerPanel", 0.2f);
}

void CheerTransition_C::DeactivateCheerPanel() {
    if (view) view->Hide();
}
