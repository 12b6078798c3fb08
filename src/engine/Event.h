#pragma once
// Multicast notification. Subscribing returns a Subscription that unsubscribes when it goes away
// (or is reset); a listener that lives as long as the event itself (a scene wiring its own button)
// is added with AddListener. Either side may go first: a Subscription that outlives its event does
// nothing. Subscribing or unsubscribing during a dispatch is safe: a listener removed during a
// dispatch is not called again, one added is called from the next dispatch on.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
// Something a Subscription can leave: an event's listener list, the engine's frame hooks.
class ListenerSource {
public:
    virtual ~ListenerSource() = default;
    virtual void Remove(uint64_t id) = 0;
};
}  // namespace detail

// Unsubscribes when destroyed or reset. Move-only.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::ListenerSource> source, uint64_t id) : source_(std::move(source)), id_(id) {}
    Subscription(Subscription&& o) noexcept : source_(std::move(o.source_)), id_(o.id_) { o.source_.reset(); }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            source_ = std::move(o.source_);
            id_ = o.id_;
            o.source_.reset();
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto s = source_.lock()) s->Remove(id_);
        source_.reset();
    }
    // Still subscribed: not reset, and the event is still there.
    bool active() const { return !source_.expired(); }

private:
    std::weak_ptr<detail::ListenerSource> source_;
    uint64_t id_ = 0;
};

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    [[nodiscard]] Subscription Subscribe(Listener fn) {
        List& l = list();
        const uint64_t id = l.Add(std::move(fn));
        return Subscription(list_, id);
    }
    // For the event's whole life.
    void AddListener(Listener fn) { list().Add(std::move(fn)); }

    void Invoke(Args... args) {
        if (!list_) return;
        std::shared_ptr<List> keep = list_;  // a listener may destroy the event's owner
        List& l = *keep;
        ++l.dispatching;
        const size_t n = l.entries.size();  // listeners added meanwhile wait for the next dispatch
        for (size_t i = 0; i < n; ++i) {
            if (l.entries[i].id == 0) continue;
            Listener fn = l.entries[i].fn;  // copy: the vector may grow while it runs
            fn(args...);
        }
        if (--l.dispatching == 0) l.Compact();
    }
    size_t listenerCount() const {
        size_t n = 0;
        if (list_)
            for (const auto& e : list_->entries) n += e.id != 0;
        return n;
    }
    void Clear() {
        if (!list_) return;
        for (auto& e : list_->entries) e.id = 0;
        if (list_->dispatching == 0) list_->Compact();
    }

private:
    struct Entry {
        uint64_t id;  // 0: removed, erased after the dispatch
        Listener fn;
    };
    struct List final : detail::ListenerSource {
        std::vector<Entry> entries;
        uint64_t lastId = 0;
        int dispatching = 0;

        uint64_t Add(Listener fn) {
            entries.push_back({++lastId, std::move(fn)});
            return lastId;
        }
        void Remove(uint64_t id) override {
            for (auto& e : entries)
                if (e.id == id) e.id = 0;
            if (dispatching == 0) Compact();
        }
        void Compact() {
            std::erase_if(entries, [](const Entry& e) { return e.id == 0; });
        }
    };
    List& list() {
        if (!list_) list_ = std::make_shared<List>();
        return *list_;
    }
    std::shared_ptr<List> list_;  // made at the first listener
};

}  // namespace engine
