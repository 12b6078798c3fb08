#pragma once
// Settings for a whole branch of the UI: its opacity, whether its controls react (interactable) and
// whether it takes pointer hits at all (blocksRaycasts; when off, hits pass through to whatever is
// beneath). Groups multiply down the hierarchy unless a group ignores its parents.
// A disabled group component has no effect.
#include <cstdint>

#include "engine/Behaviour.h"

namespace engine {

class Transform;

class CanvasGroup : public Behaviour {
public:
    float alpha() const { return alpha_; }
    bool interactable() const { return interactable_; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetAlpha(float a);
    void SetInteractable(bool v);
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    void SetIgnoreParentGroups(bool v);

    // Grows whenever a group's say over the controls beneath it may have changed (interactable,
    // ignoring its parents, enabled or disabled).
    static uint64_t settingsStamp() { return settingsStamp_; }

    void OnEnable() override { ++settingsStamp_; }
    void OnDisable() override { ++settingsStamp_; }

    // The combined effect of the groups on `t` and above it.
    static float Alpha(const Transform* t);
    static bool AllowsInteraction(const Transform* t);
    static bool AllowsRaycasts(const Transform* t);

private:
    inline static uint64_t settingsStamp_ = 1;
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
