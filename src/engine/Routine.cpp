/*
 * Manages the ownership of coroutine frames and records what a suspended routine waits for. The
 * waits write their kind and a count or deadline into the promise and resume nothing themselves;
 * whoever drives the routine has to compare these with the engine's time. An escaping exception is
 * logged against the owner and ends the routine.
 */
#include "engine/Routine.h"

#include <exception>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // Without this, the frame held so far would leak once its handle is overwritten.
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();  // never started
}

void RoutinePromise::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        // Rethrows the exception being handled, which is the way to get at its message by type.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Engine::LogException(owner, "routine", what.c_str());
    state->done = true;
}

void NextFrame::await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept {
    h.promise().wait = RoutineWait::NextFrame;
    h.promise().mark = Engine::Current().time().frameCount;
}

void WaitForSeconds::await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept {
    h.promise().wait = RoutineWait::Seconds;
    h.promise().until = Engine::Current().time().time + seconds;
    h.promise().mark = Engine::Current().time().frameCount;
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept {
    h.promise().wait = RoutineWait::UnscaledSeconds;
    h.promise().until = Engine::Current().time().unscaledTime + seconds;
    h.promise().mark = Engine::Current().time().frameCount;
}

void NextFixedStep::await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept {
    h.promise().wait = RoutineWait::FixedStep;
    h.promise().mark = Engine::Current().time().fixedStepCount;
}

}  // namespace engine
