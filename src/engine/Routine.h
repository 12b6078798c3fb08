#pragma once
// Step-by-step routines as C++20 coroutines. A routine is started on a behaviour, which owns it:
// it ends when the behaviour is disabled or destroyed. Inside a routine:
//   co_await NextFrame{};                 resume in the next frame
//   co_await WaitForSeconds{1.5f};        seconds of game time (stands still at time scale 0)
//   co_await WaitForSecondsRealtime{1};   unscaled seconds
//   co_await NextFixedStep{};             after the next physics step
//   co_await OtherRoutine();              run another routine to its end
#include <cstdint>
#include <memory>

#include "engine/Coroutine.h"

namespace engine {

class Behaviour;
struct RoutinePromise;

enum class RoutineWait { None, NextFrame, Seconds, UnscaledSeconds, FixedStep, Child };

// Shared between a running routine and the handles given out for it.
struct RoutineState {
    bool done = false;
    std::weak_ptr<RoutineState> child;  // a routine this one is waiting for
};

class [[nodiscard]] Routine {
public:
    using promise_type = RoutinePromise;
    using Handle = std::coroutine_handle<RoutinePromise>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(h_); }
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

    // Awaiting a routine from another routine runs it as a child, owned by the same behaviour.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(std::coroutine_handle<RoutinePromise> parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

private:
    Handle h_;
};

struct RoutinePromise {
    RoutineWait wait = RoutineWait::None;
    double until = 0;
    int64_t mark = 0;  // frame or physics step count at the wait
    Behaviour* owner = nullptr;
    std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();

    Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
        state->done = true;
        return {};
    }
    void return_void() {}
    void unhandled_exception();
};

// A handle to a started routine, to ask whether it still runs or to stop it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const {
        auto s = state_.lock();
        return s && !s->done;
    }
    const std::weak_ptr<RoutineState>& state() const { return state_; }

private:
    std::weak_ptr<RoutineState> state_;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept;
    void await_resume() const noexcept {}
};

struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace engine
