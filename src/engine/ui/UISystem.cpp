#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/Physics2D.h"

namespace engine {
namespace {
std::vector<UISystem*>& Systems() {
    static std::vector<UISystem*> systems;
    return systems;
}

int Depth(const Transform* t) {
    int d = 0;
    for (; t; t = t->parent()) ++d;
    return d;
}
}  // namespace

UISystem* UISystem::Current() {
    if (!Engine::HasCurrent()) return nullptr;
    Engine* e = &Engine::Current();
    for (UISystem* s : Systems())
        if (s->engine_ == e) return s;
    return nullptr;
}

UISystem* UISystem::Acquire() {
    UISystem* s = Current();
    if (!s) {
        s = new UISystem(Engine::Current());
        Systems().push_back(s);
    }
    ++s->users_;
    return s;
}

void UISystem::Release() {
    if (--users_ > 0 || busy_ > 0) return;  // a busy system is deleted when its hook returns
    delete this;
}

UISystem::UISystem(Engine& engine)
    : engine_(&engine), events_(std::make_unique<EventSystem>(*this)), physics_(std::make_unique<Physics2D>(*this)) {
    beforeHook_ = engine.AddFrameHook(FramePhase::BeforeUpdate, [this] { BeforeUpdate(); });
    afterHook_ = engine.AddFrameHook(FramePhase::AfterLateUpdate, [this] { AfterLateUpdate(); });
}

UISystem::~UISystem() { std::erase(Systems(), this); }

bool UISystem::Leave() {
    if (--busy_ > 0 || users_ > 0) return true;
    delete this;
    return false;
}

void UISystem::BeforeUpdate() {
    Enter();
    Layout();
    events_->Process(engine_->input().pointerEvents());
    Leave();
}

void UISystem::AfterLateUpdate() {
    Enter();
    Layout();
    physics_->Step();
    Leave();
}

void UISystem::AddCanvas(Canvas* canvas) {
    canvases_.push_back(canvas);
    canvasesSorted_ = false;
}

void UISystem::RemoveCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }

const std::vector<Canvas*>& UISystem::canvases() {
    if (!canvasesSorted_) {
        std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
            if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
            return a->creationIndex() < b->creationIndex();
        });
        canvasesSorted_ = true;
    }
    return canvases_;
}

void UISystem::AddLayout(ILayoutController* controller, Transform* owner) { layouts_.push_back({controller, owner}); }

void UISystem::RemoveLayout(ILayoutController* controller) {
    std::erase_if(layouts_, [controller](const LayoutEntry& e) { return e.controller == controller; });
}

void UISystem::AddCollider(BoxCollider2D* collider) { colliders_.push_back(collider); }

void UISystem::RemoveCollider(BoxCollider2D* collider) { std::erase(colliders_, collider); }

void UISystem::Layout() {
    // A layout step that starts another pass (it should not) gets lists of its own.
    if (laying_) {
        std::vector<Canvas*> canvases;
        std::vector<LayoutItem> items;
        LayoutWith(canvases, items);
        return;
    }
    laying_ = true;
    LayoutWith(canvasScratch_, itemScratch_);
    laying_ = false;
}

void UISystem::LayoutWith(std::vector<Canvas*>& canvases, std::vector<LayoutItem>& items) {
    // Copies: a layout step may enable or disable other UI objects.
    canvases.assign(this->canvases().begin(), this->canvases().end());
    for (Canvas* c : canvases)
        if (std::find(canvases_.begin(), canvases_.end(), c) != canvases_.end()) c->UpdateLayout();
    if (layouts_.empty()) return;
    items.clear();
    for (size_t i = 0; i < layouts_.size(); ++i) {
        const LayoutEntry& e = layouts_[i];
        items.push_back({e.controller, Depth(e.owner), e.controller->layoutOrder(), i});
    }
    // Ordered by layout order, then depth, then registration: the index makes the order total,
    // so the in-place sort gives what a stable sort gives, without its buffer.
    std::sort(items.begin(), items.end(), [](const LayoutItem& a, const LayoutItem& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.index < b.index;
    });
    for (const LayoutItem& it : items) {
        const bool stillThere = std::any_of(layouts_.begin(), layouts_.end(),
                                            [&](const LayoutEntry& e) { return e.controller == it.controller; });
        if (stillThere) it.controller->LayoutPass();
    }
}

}  // namespace engine
