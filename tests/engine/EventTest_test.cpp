/*
 * Checks an event that hands out a plain Id for each listener, to be passed back to Unsubscribe,
 * and a Subscription that wraps this pair and leaves when its scope ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Event.h"

using engine::Event;
using engine::Subscription;

TEST(EventTest, EveryListenerHearsEachDispatch) {
    Event<int, bool> ev;
    std::vector<int> heard;
    ev.Subscribe([&](int v, bool) { heard.push_back(v); });
    ev.Subscribe([&](int v, bool up) { heard.push_back(up ? v * 10 : -v); });
    ev.Invoke(3, true);
    EXPECT_EQ(heard, (std::vector<int>{3, 30}));
}

TEST(EventTest, UnsubscribingDuringDispatchIsSafe) {
    Event<> ev;
    std::vector<int> heard;
    // Declared ahead of the first listener so that its lambda can capture it by reference; the
    // real id is stored below, before Invoke runs the lambda and reads it.
    Event<>::Id second = 0;
    Event<>::Id first = ev.Subscribe([&] {
        heard.push_back(1);
        ev.Unsubscribe(first);   // itself
        ev.Unsubscribe(second);  // one that has not run yet
        ev.Subscribe([&] { heard.push_back(3); });  // joins from the next dispatch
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
        Subscription s(ev, [&] { ++n; });
        ev.Invoke();
    }
    ev.Invoke();
    EXPECT_EQ(n, 1);
    EXPECT_EQ(ev.listenerCount(), 0u);
}
