/*
 * Turns each pointer event into a raycast, a hover update and then a press, move or release, and
 * calls the matching handlers. The press, drag and hover state lives in data_ and hovered_ between
 * events, and the handlers receive data_ itself. Targets are found by climbing from the hit object
 * to the nearest ancestor that takes the hook. Handlers may destroy objects, so what must outlive
 * a call is held as weak references and read again afterwards.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

template <class H>
bool HasHandler(const GameObject* go) {
    for (const auto& c : go->components())
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

// The object itself or its nearest ancestor with an active, enabled H.
template <class H>
GameObject* FindHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (HasHandler<H>(t->gameObject())) return t->gameObject();
    return nullptr;
}

// One object has to own the whole drag, so the nearest with any of the three hooks wins, even if
// it lacks the other two.
GameObject* FindDragHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        GameObject* o = t->gameObject();
        if (HasHandler<IBeginDragHandler>(o) || HasHandler<IDragHandler>(o) || HasHandler<IEndDragHandler>(o)) return o;
    }
    return nullptr;
}

// Calls every active, enabled H on the object; an exception ends that handler only.
template <class H, class F>
void Execute(GameObject* go, const char* hook, F&& call) {
    if (!go) return;
    // The targets are collected before the first call because a handler may add or remove
    // components, which would upset a loop over the live list. Each is checked again just before
    // its turn, so one destroyed or disabled by an earlier handler is skipped.
    std::vector<WeakRef<Behaviour>> targets;
    for (const auto& c : go->components())
        if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Behaviour* b = ref.get();
        if (!b || !b->isActiveAndEnabled()) continue;
        H* h = dynamic_cast<H*>(b);
        Engine::SafeCall(b, hook, [&] { call(*h); });
    }
}

std::vector<GameObject*> Chain(GameObject* go) {
    std::vector<GameObject*> out;
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) out.push_back(t->gameObject());
    return out;
}

}  // namespace

EventSystem* EventSystem::Current() {
    UISystem* s = UISystem::Current();
    return s ? &s->eventSystem() : nullptr;
}

// Walks the canvases in the system's order and reverses the result, so the graphic drawn last
// comes first. The point is converted to canvas space once per canvas and to local space per
// graphic.
std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screen) {
    std::vector<RaycastResult> out;
    int depth = 0;
    for (Canvas* canvas : system_.canvases()) {
        const Vec2 c = canvas->ScreenToCanvas(screen);
        CanvasWalker::Walk(*canvas, [&](Graphic& g, const CanvasWalker::State& s) {
            // Counted before any test and across all canvases, so depth follows drawing order even
            // though the hits may have gaps between their numbers.
            ++depth;
            if (!g.raycastTarget() || !s.blocksRaycasts) return;
            if (s.clipped && !s.clip.Contains(c)) return;
            Affine2D inv;
            // A transform that cannot be inverted, such as one with zero scale, has no local point
            // to test and is not hit.
            if (!s.toCanvas.Invert(inv) || !g.HitTest(inv.Apply(c), s.rect)) return;
            RaycastResult r;
            r.object = g.gameObject();
            r.graphic = &g;
            r.screenPosition = screen;
            r.depth = depth;
            out.push_back(r);
        });
    }
    std::reverse(out.begin(), out.end());
    return out;
}

// The new selection is stored before OnDeselect runs, so that handler already sees it. If the
// handler selects something else, the check before OnSelect fails and the outdated object is not
// told.
void EventSystem::SetSelectedGameObject(GameObject* go) {
    GameObject* old = selected_.get();
    if (old == go) return;
    selected_ = go;
    if (old) Execute<IDeselectHandler>(old, "OnDeselect", [](IDeselectHandler& h) { h.OnDeselect(); });
    if (go && selected_.get() == go) Execute<ISelectHandler>(go, "OnSelect", [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Process(const std::vector<PointerEvent>& events) {
    for (const PointerEvent& ev : events) ProcessOne(ev);
}

void EventSystem::ProcessOne(const PointerEvent& ev) {
    // The first event has no earlier position to measure from, so its delta is zero rather than a
    // jump from the origin.
    data_.delta = hasPosition_ ? ev.position - data_.position : Vec2{};
    data_.position = ev.position;
    hasPosition_ = true;
    const auto hits = RaycastAll(ev.position);
    data_.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    GameObject* over = data_.pointerCurrentRaycast.gameObject();
    // Hover is updated before the phase is handled, so an object gets its enter before a down that
    // arrives with the same event.
    UpdateHover(over);
    switch (ev.phase) {
        case PointerPhase::Down:
            if (pressed_) Release(over);  // the previous press lost its release
            Press(over);
            break;
        case PointerPhase::Move:
            if (pressed_) Move();
            break;
        case PointerPhase::Up:
            if (pressed_) Release(over);
            break;
    }
}

// Also runs with nothing under the pointer: the selection is then cleared and pressed_ is still
// set, but later moves and the release find no press or drag target.
void EventSystem::Press(GameObject* over) {
    pressed_ = true;
    data_.pressPosition = data_.position;
    data_.delta = {};
    data_.dragging = false;
    data_.eligibleForClick = true;
    data_.pointerPressRaycast = data_.pointerCurrentRaycast;

    GameObject* selectable = FindHandler<ISelectHandler>(over);
    if (!selectable) selectable = FindHandler<IDeselectHandler>(over);
    SetSelectedGameObject(selectable);

    // The handlers below may destroy or deactivate anything, `over` included.
    WeakRef<GameObject> overRef(over);
    GameObject* press = FindHandler<IPointerDownHandler>(over);
    if (press) {
        Execute<IPointerDownHandler>(press, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    } else {
        // With no down handler, the nearest click handler becomes the pressed object, so that
        // Release can still match a click to it.
        press = FindHandler<IPointerClickHandler>(over);
    }
    data_.press_ = press;
    data_.rawPress_ = overRef.get();
    // The drag target is only remembered here; it hears nothing until Move passes the threshold.
    data_.drag_ = FindDragHandler(overRef.get());
}

void EventSystem::Move() {
    GameObject* drag = data_.pointerDrag();
    if (!drag) return;
    if (!data_.dragging) {
        // Measured from the press position, not from the last event, so slow moves add up. With a
        // threshold of 10, an offset of (6, 8) has length 10 and starts the drag.
        if ((data_.position - data_.pressPosition).Length() < dragThreshold_) return;
        data_.dragging = true;
        data_.eligibleForClick = false;
        Execute<IBeginDragHandler>(drag, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        // A press that became a drag of another object (a button in a scrolling list) is let go.
        GameObject* press = data_.pointerPress();
        // When the pressed and dragged objects are the same, the press is kept and its pointer up
        // comes in Release; only the click is lost.
        if (press && press != data_.pointerDrag()) {
            Execute<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
            data_.press_.reset();
            data_.rawPress_.reset();
        }
    }
    // Read again because OnBeginDrag or OnPointerUp may have destroyed the dragged object.
    if (GameObject* d = data_.pointerDrag())
        Execute<IDragHandler>(d, "OnDrag", [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Release(GameObject* over) {
    WeakRef<GameObject> overRef(over);
    if (GameObject* press = data_.pointerPress()) {
        Execute<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
        GameObject* clickHandler = FindHandler<IPointerClickHandler>(overRef.get());
        // Compares handlers, not raw hits: a press on a button's label and a release on its icon
        // both lead to the button and count as a click. The null check matters when the pressed
        // object was destroyed by its own pointer up, as both sides could then be null.
        if (data_.eligibleForClick && clickHandler == data_.pointerPress() && clickHandler)
            Execute<IPointerClickHandler>(clickHandler, "OnPointerClick",
                                          [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    }
    if (data_.dragging) {
        // The drop first, so the dragged object's end of drag knows what became of it.
        if (GameObject* target = FindHandler<IDropHandler>(overRef.get()))
            Execute<IDropHandler>(target, "OnDrop", [&](IDropHandler& h) { h.OnDrop(data_); });
        if (GameObject* d = data_.pointerDrag())
            Execute<IEndDragHandler>(d, "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    }
    // Cleared only after the handlers have run, since they read the press and drag from data_.
    pressed_ = false;
    data_.dragging = false;
    data_.eligibleForClick = false;
    data_.press_.reset();
    data_.rawPress_.reset();
    data_.drag_.reset();
}

void EventSystem::UpdateHover(GameObject* over) {
    // A null target does not return early, so whatever is still in hovered_ gets its exit.
    if (data_.pointerEnter() == over && over) return;
    // Exit what is no longer under the pointer (deepest first), enter what newly is (outermost
    // first); a shared ancestor stays entered.
    const std::vector<GameObject*> now = Chain(over);
    // Moving from one button to another in the same panel exits the first button and enters the
    // second, while the panel, found in both chains, hears nothing. hovered_ stays empty while the
    // handlers run and is refilled at the end with the objects that survived.
    std::vector<WeakRef<GameObject>> before;
    before.swap(hovered_);
    for (auto& ref : before) {
        GameObject* g = ref.get();
        if (!g || std::find(now.begin(), now.end(), g) != now.end()) continue;
        Execute<IPointerExitHandler>(g, "OnPointerExit", [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
    }
    std::vector<WeakRef<GameObject>> nowRefs(now.begin(), now.end());
    data_.enter_ = over;
    // The chain runs from the hit upwards, so walking it backwards enters parents before children.
    for (auto it = nowRefs.rbegin(); it != nowRefs.rend(); ++it) {
        GameObject* g = it->get();
        if (!g) continue;
        const bool wasHovered =
            std::any_of(before.begin(), before.end(), [g](const WeakRef<GameObject>& r) { return r.get() == g; });
        if (!wasHovered)
            Execute<IPointerEnterHandler>(g, "OnPointerEnter", [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
    }
    for (auto& ref : nowRefs)
        if (ref) hovered_.push_back(ref);
}

}  // namespace engine
