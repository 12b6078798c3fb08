/*
 * Moves a view between Hidden, Showing, Visible and Hiding with one progress value, t_, from which
 * Apply derives opacity and scale. Show and Hide start a change; Update then moves t_ frame by
 * frame and ends it, a hide by way of HideImmediate. Settle has to run before t_ or baseScale_ is
 * used, because it reads the starting state off the object. changingActivation_ lets OnEnable and
 * OnDisable tell the view's own switching of its object from switching done elsewhere.
 */
#include "engine/ui/UIView.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {
constexpr float kHiddenScale = 0.85f;

// Fast at first, slow at the end: half the time gives 1 - 0.5 * 0.5 = 0.75 of the way.
float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }

// Callers get a list of their own, so hiding a view, which can run handlers, happens after the
// walk over the engine's behaviours has ended.
std::vector<UIView*> AllViews() {
    std::vector<UIView*> out;
    if (!Engine::HasCurrent()) return out;
    Engine::Current().ForEachBehaviour([&](Behaviour* b) {
        if (auto* v = dynamic_cast<UIView*>(b); v && !v->gameObject()->destroyPending()) out.push_back(v);
    });
    return out;
}
}  // namespace

UIView* UIView::Find(std::string_view name) {
    for (UIView* v : AllViews())
        if (v->viewName() == name) return v;
    return nullptr;
}

bool UIView::ShowView(std::string_view name) {
    UIView* v = Find(name);
    if (v) v->Show();
    return v != nullptr;
}

// True means that the view exists, not that anything changed: a view already hidden gives true as
// well.
bool UIView::HideView(std::string_view name) {
    UIView* v = Find(name);
    if (v) v->Hide();
    return v != nullptr;
}

const std::string& UIView::viewName() const { return viewName_.empty() ? name() : viewName_; }

CanvasGroup* UIView::group() {
    if (CanvasGroup* g = gameObject()->GetComponent<CanvasGroup>()) return g;
    return gameObject()->AddComponent<CanvasGroup>();
}

// Runs its body once. The scale found here becomes the full size for good, so it must be read
// before Apply first shrinks the object.
void UIView::Settle() {
    if (stateKnown_) return;
    stateKnown_ = true;
    baseScale_ = transform()->localScale();
    const bool shown = gameObject()->activeSelf();
    state_ = shown ? State::Visible : State::Hidden;
    t_ = shown ? 1.0f : 0.0f;
}

// Being const it cannot settle the view, so until then it gives the answer Settle would arrive at.
UIView::State UIView::state() const {
    if (!stateKnown_) return gameObject()->activeSelf() ? State::Visible : State::Hidden;
    return state_;
}

bool UIView::IsVisible() const {
    const State s = state();
    return s == State::Visible || s == State::Showing;
}

// With t_ at 0.5 the eased value is 0.75, so FadeAndScale gives opacity 0.75 and 0.9625 of the
// base scale. An effect the animation lacks is written at its full value, which clears what an
// earlier animation left.
void UIView::Apply() {
    const bool fade = animation_ == Animation::Fade || animation_ == Animation::FadeAndScale;
    const bool scale = animation_ == Animation::Scale || animation_ == Animation::FadeAndScale;
    const float e = EaseOut(Clamp01(t_));
    group()->SetAlpha(fade ? e : 1.0f);
    transform()->SetLocalScale(scale ? baseScale_ * Lerp(kHiddenScale, 1.0f, e) : baseScale_);
}

// An empty group name means no group. Views already hiding are passed over and go on with their
// animation.
void UIView::HideOthersInGroup() {
    if (group_.empty()) return;
    for (UIView* v : AllViews())
        if (v != this && v->group_ == group_ && v->IsVisible()) v->Hide();
}

void UIView::Show() {
    Settle();
    HideOthersInGroup();
    if (state_ == State::Visible || state_ == State::Showing) {
        // The state can say shown while the object's own switch is off; returning here would leave
        // nothing on screen.
        if (!gameObject()->activeSelf()) ShowImmediate();
        return;
    }
    if (animation_ == Animation::None || duration_ <= 0) {
        ShowImmediate();
        return;
    }
    state_ = State::Showing;  // from where a hide left it
    group()->SetBlocksRaycasts(true);
    // The look is set before the object goes on: HideImmediate left opacity at 1, which would
    // otherwise show until the next Update.
    Apply();
    changingActivation_ = true;
    gameObject()->SetActive(true);
    changingActivation_ = false;
}

void UIView::ShowImmediate() {
    Settle();
    HideOthersInGroup();
    state_ = State::Visible;
    t_ = 1;
    group()->SetBlocksRaycasts(true);
    Apply();
    changingActivation_ = true;
    gameObject()->SetActive(true);
    changingActivation_ = false;
    // Raised last, so a handler finds the view visible and active. It is raised on every call,
    // also when the view was visible before.
    Engine::SafeCall(this, "onShown", [this] { onShown.Invoke(); });
}

void UIView::Hide() {
    Settle();
    if (state_ == State::Hidden || state_ == State::Hiding) return;
    group()->SetBlocksRaycasts(false);
    // With nothing to animate the hide ends within this call, and onHidden is raised before Hide
    // returns.
    if (animation_ == Animation::None || duration_ <= 0 || !gameObject()->activeInHierarchy()) {
        HideImmediate();
        return;
    }
    // t_ stays as it is: a show interrupted at 0.4 takes only 0.4 of the duration to hide.
    state_ = State::Hiding;
}

void UIView::HideImmediate() {
    Settle();
    // Read before the state changes, so that hiding a hidden view again does not raise onHidden
    // twice.
    const bool wasHidden = state_ == State::Hidden && !gameObject()->activeSelf();
    state_ = State::Hidden;
    t_ = 0;
    group()->SetBlocksRaycasts(false);
    group()->SetAlpha(1);
    transform()->SetLocalScale(baseScale_);
    changingActivation_ = true;
    gameObject()->SetActive(false);
    changingActivation_ = false;
    if (!wasHidden) Engine::SafeCall(this, "onHidden", [this] { onHidden.Invoke(); });
}

void UIView::OnEnable() {
    Settle();
    // At the first activation Settle has just read the object as switched on, so the state is
    // Visible and nothing more is done.
    if (changingActivation_ || state_ != State::Hidden) return;
    // Switched on from outside: it is simply shown.
    state_ = State::Visible;
    t_ = 1;
    group()->SetBlocksRaycasts(true);
    Apply();
}

void UIView::OnDisable() {
    // If the object's own switch is still on, a parent was switched off: the view keeps its state
    // and comes back as it was.
    if (changingActivation_ || gameObject()->activeSelf() || gameObject()->destroyPending()) return;
    // Switched off from outside: it is simply hidden.
    state_ = State::Hidden;
    t_ = 0;
    group()->SetBlocksRaycasts(false);
    group()->SetAlpha(1);
    transform()->SetLocalScale(baseScale_);
}

void UIView::Update() {
    if (state_ != State::Showing && state_ != State::Hiding) return;
    // A frame of 0.05 s with a duration of 0.25 s moves t_ by 0.2. A duration set to zero during
    // an animation ends it in one step.
    const float step = duration_ > 0 ? Time::unscaledDeltaTime() / duration_ : 1.0f;
    if (state_ == State::Showing) {
        t_ += step;
        if (t_ >= 1) {
            t_ = 1;
            state_ = State::Visible;
            Apply();
            Engine::SafeCall(this, "onShown", [this] { onShown.Invoke(); });
            return;
        }
    } else {
        t_ -= step;
        if (t_ <= 0) {
            // Returning matters here: the Apply below would put the hidden look back on an object
            // that HideImmediate has just reset.
            HideImmediate();
            return;
        }
    }
    Apply();
}

}  // namespace engine
