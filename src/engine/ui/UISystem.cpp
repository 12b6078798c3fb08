#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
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
    endHook_ = engine.AddFrameHook(FramePhase::EndOfFrame, [this] { EndOfFrame(); });
}

UISystem::~UISystem() { std::erase(Systems(), this); }

bool UISystem::Leave() {
    if (--busy_ > 0 || users_ > 0) return true;
    delete this;
    return false;
}

void UISystem::BeforeUpdate() {
    Enter();
    LayoutIfChanged();
    RefreshButtons();
    events_->Process(engine_->input().pointerEvents());
    Leave();
}

void UISystem::AfterLateUpdate() {
    Enter();
    Layout();
    RefreshButtons();
    physics_->Step();
    Leave();
}

void UISystem::EndOfFrame() {
    Enter();
    LayoutIfChanged();
    RefreshButtons();
    Leave();
}

bool UISystem::LayoutChanged() const {
    return layoutDirty_ || !(LayoutStamps::Now() == laidOut_) || !(Screen::size() == laidOutScreen_);
}

void UISystem::LayoutIfChanged() {
    if (LayoutChanged()) Layout();
}

void UISystem::AddButton(Button* button) { buttons_.push_back(button); }

void UISystem::RemoveButton(Button* button) { std::erase(buttons_, button); }

void UISystem::RefreshButtons() {
    // A button's look follows its own state at once; what lies above it (canvas groups, parents,
    // its graphics) is looked at again only when one of those changed.
    const uint64_t hierarchy = SceneChanges::hierarchy(), groups = CanvasGroup::settingsStamp();
    if (hierarchy == buttonsHierarchy_ && groups == buttonsGroups_) return;
    buttonsHierarchy_ = hierarchy;
    buttonsGroups_ = groups;
    for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->ApplyTint();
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

void UISystem::AddLayout(ILayoutController* controller, Transform* owner) {
    layouts_.push_back({controller, owner});
    ++layoutsVersion_;
    layoutDirty_ = true;
}

void UISystem::RemoveLayout(ILayoutController* controller) {
    std::erase_if(layouts_, [controller](const LayoutEntry& e) { return e.controller == controller; });
    ++layoutsVersion_;
    layoutDirty_ = true;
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

void UISystem::SortLayouts() {
    sorted_.clear();
    for (size_t i = 0; i < layouts_.size(); ++i) {
        const LayoutEntry& e = layouts_[i];
        sorted_.push_back({e.controller, Depth(e.owner), e.controller->layoutOrder(), i});
    }
    // Ordered by layout order, then depth, then registration: the index makes the order total,
    // so the in-place sort gives what a stable sort gives, without its buffer.
    std::sort(sorted_.begin(), sorted_.end(), [](const LayoutItem& a, const LayoutItem& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.index < b.index;
    });
    sortedValid_ = true;
    sortedVersion_ = layoutsVersion_;
    sortedHierarchy_ = SceneChanges::hierarchy();
}

void UISystem::LayoutWith(std::vector<Canvas*>& canvases, std::vector<LayoutItem>& items) {
    ++layoutPasses_;
    layoutDirty_ = false;  // a controller marked during the pass is taken by the next one
    // Copies: a layout step may enable or disable other UI objects.
    canvases.assign(this->canvases().begin(), this->canvases().end());
    for (Canvas* c : canvases)
        if (std::find(canvases_.begin(), canvases_.end(), c) != canvases_.end()) c->UpdateLayout();
    if (!layouts_.empty()) {
        if (!sortedValid_ || sortedVersion_ != layoutsVersion_ || sortedHierarchy_ != SceneChanges::hierarchy())
            SortLayouts();
        items.assign(sorted_.begin(), sorted_.end());
        const uint64_t version = layoutsVersion_;
        auto gone = [this](const ILayoutController* c) {
            return std::none_of(
                layouts_.begin(), layouts_.end(), [c](const LayoutEntry& e) { return e.controller == c; });
        };
        for (const LayoutItem& it : items) {
            // Only a pass in which controllers came or went has to look for the ones that left.
            if (layoutsVersion_ != version && gone(it.controller)) continue;
            it.controller->LayoutPass();
        }
    }
    laidOut_ = LayoutStamps::Now();
    laidOutScreen_ = Screen::size();
}

}  // namespace engine
