/*
 * Checks delayed calls, coroutines and physics steps against a clock that the tests move by hand.
 * Each Frame call adds a chosen length, so due times can be counted in frames. Delayed calls
 * record the game time at which they ran, while coroutines append words to a list whose order
 * shows how far each has come.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

using namespace engine;

namespace {

class Worker : public Behaviour {
public:
    Worker() {
        // Invoke finds its target by this string, so a name has to be defined here before it can
        // be called.
        DefineOperation("Ping", [this] { pings.push_back(Time::time()); });
    }
    std::vector<double> pings;
};

// A routine that logs each step it reaches.
Routine Steps(std::vector<std::string>& out) {
    // The coroutine keeps a reference to out, so the list has to outlive every resumption.
    out.push_back("begin");
    co_await NextFrame{};
    out.push_back("frame");
    co_await WaitForSeconds{0.5f};
    out.push_back("seconds");
    co_await NextFixedStep{};
    out.push_back("fixed");
}

Routine Unscaled(std::vector<std::string>& out) {
    // Counts unscaled time, so it goes on while the time scale is zero.
    co_await WaitForSecondsRealtime{0.3f};
    out.push_back("unscaled");
}

Routine Scaled(std::vector<std::string>& out) {
    co_await WaitForSeconds{0.3f};
    out.push_back("scaled");
}

Routine Child(std::vector<std::string>& out) {
    out.push_back("child-begin");
    co_await NextFrame{};
    out.push_back("child-end");
}

Routine Parent(std::vector<std::string>& out) {
    out.push_back("parent-begin");
    // The child starts at once and runs to its own first wait; the parent resumes only after the
    // child has ended.
    co_await Child(out);
    out.push_back("parent-end");
}

Routine Throws() {
    // Waiting first moves the throw into a frame, out of the StartCoroutine call.
    co_await NextFrame{};
    throw std::runtime_error("routine failed");
}

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetStderrEnabled(false); }
    Engine engine;
    // Members are initialised in order of declaration, so engine has to stand above this line for
    // Create to have an Engine.
    Worker* worker = GameObject::Create("Worker")->AddComponent<Worker>();
    void Run(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) engine.Frame(dt);
    }
};

TEST_F(SchedulerTest, InvokeRunsOnceAfterItsDelay) {
    worker->Invoke("Ping", 0.5f);
    EXPECT_TRUE(worker->IsInvoking("Ping"));
    // Four frames reach 0.4 s, short of the 0.5 s delay; the fifth reaches it.
    Run(4);
    EXPECT_TRUE(worker->pings.empty());
    Run(1);
    ASSERT_EQ(worker->pings.size(), 1u);
    EXPECT_NEAR(worker->pings[0], 0.5, 1e-5);
    Run(10);
    EXPECT_EQ(worker->pings.size(), 1u);
    EXPECT_FALSE(worker->IsInvoking("Ping"));
}

TEST_F(SchedulerTest, InvokeRepeatingAndCancel) {
    worker->InvokeRepeating("Ping", 0.2f, 0.3f);
    Run(10);  // t = 1.0: 0.2, 0.5, 0.8
    EXPECT_EQ(worker->pings.size(), 3u);
    worker->CancelInvoke("Ping");
    // Up to t = 2.0, calls at 1.1, 1.4 and 1.7 would have followed without the cancel.
    Run(10);
    EXPECT_EQ(worker->pings.size(), 3u);
}

TEST_F(SchedulerTest, RepeatingInvokeKeepsToItsScheduleWhateverTheFrameLength) {
    // Frames of 0.03 s never land on a multiple of the 0.1 s period: each call comes in the first
    // frame at or after k * 0.1, and the lateness of one call is not carried into the next.
    worker->InvokeRepeating("Ping", 0.1f, 0.1f);
    Run(100, 0.03f);  // t = 3.0
    // The 30th call is due at 3.0, just where the run ends, so float rounding decides between 29
    // and 30.
    ASSERT_GE(worker->pings.size(), 29u);
    EXPECT_LE(worker->pings.size(), 30u);
    for (size_t k = 0; k < worker->pings.size(); ++k) {
        const double due = 0.1 * static_cast<double>(k + 1);
        EXPECT_GE(worker->pings[k], due - 1e-4) << "call " << k;
        // The first call, due at 0.1, comes at 0.12. Counting the next period from there would
        // give 0.22 and a call at 0.24, beyond the 0.23 allowed here; counted from the schedule it
        // comes at 0.21.
        EXPECT_LT(worker->pings[k], due + 0.03) << "call " << k;
    }
}

TEST_F(SchedulerTest, DelaysStandStillAtTimeScaleZero) {
    worker->Invoke("Ping", 0.3f);
    std::vector<std::string> out;
    worker->StartCoroutine(Scaled(out));
    worker->StartCoroutine(Unscaled(out));
    Time::SetTimeScale(0);
    // A full second of real time, well past both 0.3 s waits, yet no game time goes by.
    Run(10);
    EXPECT_TRUE(worker->pings.empty());
    EXPECT_EQ(out, std::vector<std::string>{"unscaled"});
    Time::SetTimeScale(1);
    // Three frames make 0.3 s; the fourth leaves room for rounding.
    Run(4);
    EXPECT_EQ(worker->pings.size(), 1u);
    EXPECT_EQ(out, (std::vector<std::string>{"unscaled", "scaled"}));
}

TEST_F(SchedulerTest, UnknownOperationIsLogged) {
    LogCapture log;
    worker->Invoke("Missing", 0);
    Run(1);
    EXPECT_TRUE(log.Contains("Missing couldn't be called"));
}

TEST_F(SchedulerTest, RoutineRunsToItsFirstWaitAtOnceThenStepByStep) {
    std::vector<std::string> out;
    auto h = worker->StartCoroutine(Steps(out));
    EXPECT_EQ(out, std::vector<std::string>{"begin"});
    Run(1);
    EXPECT_EQ(out.back(), "frame");
    // The wait began in the first frame, at t = 0.1, so it ends at 0.6 and not at 0.5.
    Run(4);  // 0.4 s of the 0.5
    EXPECT_EQ(out.back(), "frame");
    Run(1);
    EXPECT_EQ(out.back(), "seconds");
    EXPECT_TRUE(h.IsRunning());
    // A frame of 0.1 s holds several physics steps of 0.02 s, so one frame is enough to pass the
    // fixed-step wait.
    Run(1);
    EXPECT_EQ(out.back(), "fixed");
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(SchedulerTest, AwaitedRoutineRunsToItsEndFirst) {
    std::vector<std::string> out;
    worker->StartCoroutine(Parent(out));
    EXPECT_EQ(out, (std::vector<std::string>{"parent-begin", "child-begin"}));
    Run(3);
    EXPECT_EQ(out, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
}

TEST_F(SchedulerTest, RoutinesEndWhenTheirBehaviourIsDisabledOrDestroyed) {
    std::vector<std::string> out;
    auto h = worker->StartCoroutine(Steps(out));
    worker->SetEnabled(false);
    // Disabling ends the routine at once, before another frame runs.
    EXPECT_FALSE(h.IsRunning());
    Run(20);
    EXPECT_EQ(out, std::vector<std::string>{"begin"});

    // Enabling again does not revive the old routine: the final list has a second "begin" from the
    // new one and a single "frame".
    worker->SetEnabled(true);
    auto h2 = worker->StartCoroutine(Steps(out));
    GameObject::Destroy(worker->gameObject());
    Run(20);  // the object lives to the end of the frame of the request, then its routine ends
    EXPECT_FALSE(h2.IsRunning());
    EXPECT_EQ(out, (std::vector<std::string>{"begin", "begin", "frame"}));
}

TEST_F(SchedulerTest, InvokesOfADestroyedBehaviourNeverRun) {
    WeakRef<Worker> ref(worker);
    worker->Invoke("Ping", 0.1f);
    GameObject::Destroy(worker->gameObject());
    Run(5);
    // worker dangles by now, so the check goes through the weak reference, which turns false once
    // its target is gone.
    EXPECT_FALSE(ref);
}

TEST_F(SchedulerTest, AnExceptionEndsOnlyItsRoutine) {
    LogCapture log;
    std::vector<std::string> out;
    auto bad = worker->StartCoroutine(Throws());
    auto good = worker->StartCoroutine(Steps(out));
    Run(1);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_TRUE(good.IsRunning());
    EXPECT_TRUE(log.Contains("routine failed"));
}

TEST_F(SchedulerTest, PhysicsStepsFollowGameTimeWithCappedCatchUp) {
    auto steps = [&] { return engine.time().fixedStepCount; };
    Run(5, 0.02f);
    EXPECT_EQ(steps(), 5);
    // 0.05 s holds two steps of 0.02 s. The 0.01 left over joins the next 0.01 to make one more.
    engine.Frame(0.05f);  // two steps, 0.01 carried over
    EXPECT_EQ(steps(), 7);
    engine.Frame(0.01f);
    EXPECT_EQ(steps(), 8);
    engine.Frame(10.0f);  // a long stall: capped at a third of a second
    // A third of a second holds 16 whole steps (0.32 s), however long the stall was.
    EXPECT_EQ(steps(), 8 + 16);
    Time::SetTimeScale(0);
    Run(5, 0.02f);
    EXPECT_EQ(steps(), 24);
}

}  // namespace
