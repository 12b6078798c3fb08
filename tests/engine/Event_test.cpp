/*
 * Checks how listeners join and leave an event, above all while it is being dispatched or
 * destroyed. Subscribe returns a movable Subscription that owns the listener's place and gives it
 * up on Reset, reassignment or destruction, while AddListener needs no handle. Event and
 * Subscription may end in either order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/Event.h"

using engine::Event;
using engine::Subscription;

TEST(EventTest, EveryListenerHearsEachDispatch) {
    Event<int, bool> ev;
    std::vector<int> heard;
    // The result is not kept and the listener still hears the event, whereas the handle from
    // Subscribe on the next line must live until Invoke.
    ev.AddListener([&](int v, bool) { heard.push_back(v); });
    Subscription s = ev.Subscribe([&](int v, bool up) { heard.push_back(up ? v * 10 : -v); });
    ev.Invoke(3, true);
    EXPECT_EQ(heard, (std::vector<int>{3, 30}));
}

TEST(EventTest, UnsubscribingDuringDispatchIsSafe) {
    Event<> ev;
    std::vector<int> heard;
    // Declared outside the lambdas so they can capture them by reference, and so that third
    // outlives the dispatch that fills it; a handle local to the lambda would leave again at once.
    Subscription first, second, third;
    first = ev.Subscribe([&] {
        heard.push_back(1);
        first.Reset();                                      // itself
        second.Reset();                                     // one that has not run yet
        third = ev.Subscribe([&] { heard.push_back(3); });  // joins from the next dispatch
    });
    second = ev.Subscribe([&] { heard.push_back(2); });
    ev.Invoke();
    EXPECT_EQ(heard, std::vector<int>{1});
    ev.Invoke();
    EXPECT_EQ(heard, (std::vector<int>{1, 3}));
    EXPECT_EQ(ev.listenerCount(), 1u);
}

TEST(EventTest, SubscriptionUnsubscribesWhenItGoesAway) {
    Event<> ev;
    int n = 0;
    {
        Subscription s = ev.Subscribe([&] { ++n; });
        EXPECT_TRUE(s.active());
        ev.Invoke();
    }
    ev.Invoke();
    EXPECT_EQ(n, 1);
    EXPECT_EQ(ev.listenerCount(), 0u);
}

TEST(EventTest, MovedSubscriptionKeepsListeningAndReplacedOneLeaves) {
    Event<> ev;
    std::vector<int> heard;
    Subscription a = ev.Subscribe([&] { heard.push_back(1); });
    Subscription b = std::move(a);
    // The moved-from handle holds nothing, so its own end does not remove the listener now held by
    // b.
    EXPECT_FALSE(a.active());
    ev.Invoke();
    b = ev.Subscribe([&] { heard.push_back(2); });  // the first listener leaves
    ev.Invoke();
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    EXPECT_EQ(ev.listenerCount(), 1u);
}

TEST(EventTest, SubscriptionMayOutliveItsEvent) {
    Subscription s;
    {
        auto ev = std::make_unique<Event<int>>();
        s = ev->Subscribe([](int) {});
        EXPECT_TRUE(s.active());
    }
    EXPECT_FALSE(s.active());
    s.Reset();  // nothing left to leave: must not touch the freed event
}

TEST(EventTest, ListenerMayDestroyTheEventsOwnerDuringDispatch) {
    struct Owner {
        Event<> ev;
    };
    auto owner = std::make_unique<Owner>();
    int later = 0;
    // Frees the event while its Invoke is still on the stack, so the dispatch must not depend on
    // the event object from here on.
    owner->ev.AddListener([&] { owner.reset(); });
    owner->ev.AddListener([&] { ++later; });  // in the same dispatch, after the owner is gone
    owner->ev.Invoke();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(later, 1);
}
