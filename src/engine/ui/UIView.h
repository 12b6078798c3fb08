#pragma once
// A named screen or popup, shown and hidden with a short fade and/or scale on unscaled time (so a
// view animates while the game is frozen). A view takes no pointer input while it hides or is
// hidden, and its object is deactivated once hidden. Views are found by name, hidden ones too.
// Views of the same group take turns: showing one hides the others of its group.
// The view's canvas group (added when missing) carries its opacity and input blocking.
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace engine {

class CanvasGroup;

class UIView : public Behaviour {
public:
    enum class Animation { None, Fade, Scale, FadeAndScale };
    enum class State { Hidden, Showing, Visible, Hiding };

    // The first view with this name (hidden or not), or nullptr.
    static UIView* Find(std::string_view name);
    // Shows or hides the named view; false when there is none.
    static bool ShowView(std::string_view name);
    static bool HideView(std::string_view name);

    // When the show animation has ended, and when the hide animation has (the object is inactive).
    Event<> onShown;
    Event<> onHidden;

    // The object's name unless set.
    const std::string& viewName() const;
    void SetViewName(std::string name) { viewName_ = std::move(name); }
    const std::string& group() const { return group_; }
    void SetGroup(std::string group) { group_ = std::move(group); }
    Animation animation() const { return animation_; }
    float duration() const { return duration_; }
    void SetAnimation(Animation a, float durationSeconds = 0.25f) {
        animation_ = a;
        duration_ = durationSeconds;
    }

    void Show();
    void Hide();
    void ShowImmediate();
    void HideImmediate();
    // Shown or on the way to it.
    bool IsVisible() const;
    State state() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    CanvasGroup* group();
    void Settle();
    void Apply();
    void HideOthersInGroup();

    std::string viewName_;
    std::string group_;
    Animation animation_ = Animation::FadeAndScale;
    float duration_ = 0.25f;
    State state_ = State::Hidden;
    bool stateKnown_ = false;
    float t_ = 0;  // 0 hidden .. 1 shown
    Vec3 baseScale_ = Vec3::One();
    bool changingActivation_ = false;
};

}  // namespace engine
