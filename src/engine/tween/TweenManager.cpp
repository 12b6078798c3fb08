/*
 * Keeps the tweens of one engine in a list and steps them from a frame hook. Ended tweens, and
 * those taken over by a sequence, stay listed until Advance sweeps them out, so the queries and
 * KillAll skip them by flag. Tweens made while a pass is running wait in a second list and join
 * the first after it.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/tween/Tween.h"

namespace engine {

TweenManager& TweenManager::Current() { return Of(Engine::Current()); }

TweenManager& TweenManager::Of(Engine& engine) {
    // The engine's frame hook owns the manager, so the manager goes when the engine does; this
    // list only finds it again. The manager's hook_ is a weak link back and keeps nothing alive.
    struct Entry {
        const Engine* engine;
        std::weak_ptr<TweenManager> manager;
    };
    static std::vector<Entry> registry;
    // Entries of engines now gone are dropped here, so the list does not grow with them.
    std::erase_if(registry, [](const Entry& e) { return e.manager.expired(); });
    for (const Entry& e : registry)
        if (e.engine == &engine)
            if (auto m = e.manager.lock()) return *m;
    auto manager = std::make_shared<TweenManager>();
    Engine* owner = &engine;
    manager->hook_ = engine.AddFrameHook(FramePhase::AfterUpdate, [manager, owner] {
        const TimeState& t = owner->time();
        manager->Advance(t.deltaTime, t.unscaledDeltaTime);
    });
    registry.push_back({&engine, manager});
    return *manager;
}

TweenManager::~TweenManager() {
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list) t->End(false);
}

void TweenManager::Add(std::shared_ptr<Tween> tween) {
    if (!tween) return;
    (advancing_ ? added_ : tweens_).push_back(std::move(tween));
}

void TweenManager::Advance(float deltaTime, float unscaledDeltaTime) {
    advancing_ = true;
    // New tweens go to added_ meanwhile, so this list keeps its size and order.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        Tween& t = *tweens_[i];
        // A nested part is moved by its sequence; stepping it here too would advance it twice.
        if (t.killed_ || t.nested_) continue;
        // A tween that throws is ended alone and the pass goes on. If the exception escaped,
        // advancing_ would also be left true.
        try {
            t.Step(t.unscaled_ ? unscaledDeltaTime : deltaTime);
        } catch (const std::exception& e) {
            Log::Error(std::string("TweenManager, a tween failed and was killed: ") + e.what());
            t.End(false);
        } catch (...) {
            Log::Error("TweenManager, a tween failed and was killed");
            t.End(false);
        }
    }
    advancing_ = false;
    // Sweeping first and appending afterwards keeps the tweens in the order they were added.
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return t->killed_ || t->nested_; });
    for (auto& t : added_)
        if (!t->killed_ && !t->nested_) tweens_.push_back(std::move(t));
    added_.clear();
}

int TweenManager::KillAll(const Object* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    for (auto* list : {&tweens_, &added_}) {
        // Completion callbacks may add tweens: walk a fixed count, holding each tween.
        const size_t n = list->size();
        for (size_t i = 0; i < n && i < list->size(); ++i) {
            // A copy, not a reference: an Add from a callback may reallocate the list.
            const std::shared_ptr<Tween> t = (*list)[i];
            // Only the address is compared, so the target need not be alive. A sequence part is
            // passed over whatever its target; it ends with its sequence.
            if (t->killed_ || t->nested_ || t->targetKey_ != target) continue;
            t->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

// Tweens are keyed by game object, so the transform is exchanged for its own; null kills nothing.
int TweenManager::KillAll(const Transform* target, bool complete) {
    return target ? KillAll(static_cast<const Object*>(target->gameObject()), complete) : 0;
}

// Paused tweens and those waiting out a delay count too.
bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    for (const auto* list : {&tweens_, &added_})
        for (const auto& t : *list)
            if (!t->killed_ && !t->nested_ && t->targetKey_ == target) return true;
    return false;
}

size_t TweenManager::activeCount() const {
    size_t n = 0;
    for (const auto* list : {&tweens_, &added_})
        for (const auto& t : *list)
            if (!t->killed_ && !t->nested_) ++n;
    return n;
}

}  // namespace engine
