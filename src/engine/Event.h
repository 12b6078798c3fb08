#pragma once
// Multicast notification. Subscribing returns an id (or a Subscription that unsubscribes when it
// goes away). Subscribing or unsubscribing during a dispatch is safe: a listener removed during a
// dispatch is not called again, one added is called from the next dispatch on.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Id = uint64_t;

    Id Subscribe(Listener fn) {
        const Id id = ++lastId_;
        listeners_.push_back({id, std::move(fn)});
        return id;
    }
    void Unsubscribe(Id id) {
        for (auto& l : listeners_)
            if (l.id == id) l.id = 0;  // removed after the dispatch (or now, when none runs)
        if (dispatching_ == 0) Compact();
    }
    void Invoke(Args... args) {
        ++dispatching_;
        const size_t n = listeners_.size();  // listeners added meanwhile wait for the next dispatch
        for (size_t i = 0; i < n; ++i) {
            if (listeners_[i].id == 0) continue;
            Listener fn = listeners_[i].fn;  // copy: the vector may grow while it runs
            fn(args...);
        }
        if (--dispatching_ == 0) Compact();
    }
    size_t listenerCount() const {
        size_t n = 0;
        for (const auto& l : listeners_) n += l.id != 0;
        return n;
    }
    void Clear() {
        for (auto& l : listeners_) l.id = 0;
        if (dispatching_ == 0) Compact();
    }

private:
    struct Entry {
        Id id;
        Listener fn;
    };
    void Compact() {
        std::erase_if(listeners_, [](const Entry& e) { return e.id == 0; });
    }
    std::vector<Entry> listeners_;
    Id lastId_ = 0;
    int dispatching_ = 0;
};

// Unsubscribes when destroyed or reset.
class Subscription {
public:
    Subscription() = default;
    template <class... Args>
    Subscription(Event<Args...>& ev, typename Event<Args...>::Listener fn) {
        auto id = ev.Subscribe(std::move(fn));
        undo_ = [&ev, id] { ev.Unsubscribe(id); };
    }
    Subscription(Subscription&& o) noexcept : undo_(std::move(o.undo_)) { o.undo_ = nullptr; }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            undo_ = std::move(o.undo_);
            o.undo_ = nullptr;
        }
        return *this;
    }
    ~Subscription() { Reset(); }
    void Reset() {
        if (undo_) undo_();
        undo_ = nullptr;
    }
    bool active() const { return static_cast<bool>(undo_); }

private:
    std::function<void()> undo_;
};

}  // namespace engine
