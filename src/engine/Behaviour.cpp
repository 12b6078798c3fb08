/*
 * Forwards a behaviour's requests to the current engine, which holds the delayed operations and
 * routines. The behaviour itself keeps its enabled flag and a table of named operations. Invoke
 * only schedules a name; when it is due the engine comes back through RunOperation, which looks
 * the name up then, so an operation may be defined after it was scheduled.
 */
#include "engine/Behaviour.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

Behaviour::~Behaviour() = default;

Transform* Behaviour::transform() const { return gameObject_->transform(); }

const std::string& Behaviour::name() const { return gameObject_->name(); }

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

// The flag changes on an inactive object too, but the engine hears of it only while the object is
// active; a later activation reads the flag.
void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObject_ && gameObject_->activeInHierarchy()) Engine::Current().ActivationChanged(this, enabled);
}

void Behaviour::DefineOperation(std::string name, std::function<void()> op) { operations_[std::move(name)] = std::move(op); }

// The engine repeats only for values above zero, so -1 means once.
void Behaviour::Invoke(std::string_view name, float delay) { Engine::Current().ScheduleInvoke(this, name, delay, -1); }

void Behaviour::InvokeRepeating(std::string_view name, float delay, float repeat) {
    Engine::Current().ScheduleInvoke(this, name, delay, repeat);
}

void Behaviour::CancelInvoke() { Engine::Current().CancelInvokes(this, {}, true); }

void Behaviour::CancelInvoke(std::string_view name) { Engine::Current().CancelInvokes(this, name, false); }

bool Behaviour::IsInvoking(std::string_view name) const { return Engine::Current().IsInvoking(this, name); }

bool Behaviour::RunOperation(std::string_view name) {
    auto it = operations_.find(name);
    if (it == operations_.end()) return false;
    auto op = it->second;  // copy: the operation may redefine itself
    op();
    return true;
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    return Engine::Current().StartRoutine(this, std::move(routine));
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) { Engine::Current().StopRoutine(handle); }

void Behaviour::StopAllCoroutines() { Engine::Current().StopRoutines(this); }

}  // namespace engine
