/*
 * Checks the order in which the engine calls a behaviour's hooks as objects are created, switched
 * on and off, destroyed and carried across scene loads. Recorder adds one entry such as "A.Start"
 * for each hook to the fixture's list, and the tests compare that list with the expected sequence.
 * Many tests clear it after their setup, so that only the step under test is compared. Each test
 * makes its own Engine before it touches scenes or objects, and time moves only through explicit
 * Frame calls.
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

// Points to the running test's list and is null between tests. Recorder writes through it without
// a check, so its hooks may run only between SetUp and TearDown; the Engine is a local of the test
// body and is gone before TearDown.
std::vector<std::string>* g_calls = nullptr;

// Records every hook with its object's name.
class Recorder : public Behaviour {
public:
    void Awake() override { rec("Awake"); }
    void OnEnable() override { rec("OnEnable"); }
    void Start() override { rec("Start"); }
    void Update() override { rec("Update"); }
    void LateUpdate() override { rec("LateUpdate"); }
    void OnDisable() override { rec("OnDisable"); }
    void OnDestroy() override { rec("OnDestroy"); }

private:
    void rec(const char* hook) { g_calls->push_back(name() + "." + hook); }
};

class Thrower : public Behaviour {
public:
    void Update() override {
        // Counted before the throw, so updates holds the number of calls and not of completed
        // ones.
        ++updates;
        throw std::runtime_error("boom");
    }
    int updates = 0;
};

class Counter : public Behaviour {
public:
    void Update() override { ++updates; }
    int updates = 0;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls = &calls;
        // Some tests cause errors on purpose; this keeps them off the test output.
        Log::SetStderrEnabled(false);
    }
    void TearDown() override { g_calls = nullptr; }
    std::vector<std::string> calls;
};

TEST_F(LifecycleTest, SceneObjectsAreAllCreatedBeforeAnyStart) {
    Engine engine;
    SceneManager::Register("Level", [] {
        GameObject::Create("A")->AddComponent<Recorder>();
        auto* b = GameObject::Create("B");
        b->AddComponent<Recorder>();
        GameObject::Create("C", b->transform())->AddComponent<Recorder>();
    });
    SceneManager::LoadScene("Level");
    engine.Frame(0.016f);
    // The hooks run in waves: each object finishes one hook before the first object gets the next.
    // A Start can therefore rely on the Awake of the other objects in its scene.
    const std::vector<std::string> expected = {
        "A.Awake", "B.Awake", "C.Awake", "A.OnEnable", "B.OnEnable", "C.OnEnable",
        "A.Start", "B.Start", "C.Start", "A.Update", "B.Update", "C.Update",
        "A.LateUpdate", "B.LateUpdate", "C.LateUpdate"};
    EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, LoadingASceneEndsTheOldOneAndKeepsSurvivors) {
    Engine engine;
    SceneManager::Register("One", [] {
        GameObject::Create("Old")->AddComponent<Recorder>();
        auto* keep = GameObject::Create("Keep");
        keep->AddComponent<Recorder>();
        GameObject::DontDestroyOnLoad(keep);
    });
    SceneManager::Register("Two", [] { GameObject::Create("New")->AddComponent<Recorder>(); });
    SceneManager::LoadScene("One");
    engine.Frame(0.016f);
    // Drops what scene One recorded, so that the list below shows the switch alone.
    calls.clear();
    SceneManager::LoadScene("Two");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Two");
    // The old scene is torn down before the new one awakes. Keep has no entry, as the switch calls
    // none of its hooks, and New.Start is still to come because no frame has run.
    const std::vector<std::string> expected = {"Old.OnDisable", "Old.OnDestroy", "New.Awake", "New.OnEnable"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(GameObject::Find("Old"), nullptr);
    EXPECT_NE(GameObject::Find("Keep"), nullptr);
    calls.clear();
    engine.Frame(0.016f);
    // New objects start before updates run, even before the update of Keep, which is older and has
    // already started.
    EXPECT_EQ(calls.front(), "New.Start");
}

TEST_F(LifecycleTest, ABehaviourSwitchedOffBeforeItsFirstFrameStartsOnlyWhenItIsBackOn) {
    struct Case {
        // The lambdas below capture nothing, which is what lets them convert to these plain
        // function pointers.
        const char* what;
        void (*off)(Recorder*);
        void (*on)(Recorder*);
    };
    const Case cases[] = {
        {"behaviour disabled", [](Recorder* r) { r->SetEnabled(false); }, [](Recorder* r) { r->SetEnabled(true); }},
        {"object deactivated",
         [](Recorder* r) { r->gameObject()->SetActive(false); },
         [](Recorder* r) { r->gameObject()->SetActive(true); }},
    };
    for (const Case& c : cases) {
        Engine engine;
        // Awake and OnEnable have already run when AddComponent returns, so Start is the only
        // first-time hook still pending when the behaviour is switched off.
        auto* r = GameObject::Create("R")->AddComponent<Recorder>();
        c.off(r);
        calls.clear();
        engine.Frame(0.016f);
        engine.Frame(0.016f);
        EXPECT_TRUE(calls.empty()) << c.what;
        c.on(r);
        // Drops the OnEnable caused by switching back on; the list below covers the frame alone.
        calls.clear();
        engine.Frame(0.016f);
        const std::vector<std::string> expected = {"R.Start", "R.Update", "R.LateUpdate"};
        EXPECT_EQ(calls, expected) << c.what;
    }
}

TEST_F(LifecycleTest, LoadRequestedDuringAFrameHappensAtItsEnd) {
    Engine engine;
    SceneManager::Register("One", [] { GameObject::Create("Old")->AddComponent<Recorder>(); });
    SceneManager::Register("Two", [] { GameObject::Create("New")->AddComponent<Recorder>(); });
    SceneManager::LoadScene("One");
    // The returned Subscription has to be kept, as the hook is removed when it goes away. The name
    // check makes the hook ask for the load only while One is active.
    Subscription hook = engine.AddFrameHook(FramePhase::BeforeUpdate, [] {
        if (SceneManager::GetActiveScene().name() == "One") SceneManager::LoadScene("Two");
    });
    calls.clear();
    engine.Frame(0.016f);
    // The old scene still ran its frame before it was replaced.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "Old.Start");
    EXPECT_EQ(calls[1], "Old.Update");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Two");
}

TEST_F(LifecycleTest, UnknownSceneIsLoggedAndTheCurrentOneStays) {
    Engine engine;
    SceneManager::Register("One", [] { GameObject::Create("Old"); });
    SceneManager::LoadScene("One");
    // Capturing begins after the valid load, so the two counted lines come from the two failed
    // requests, one from LoadScene and one from LoadSceneAsync.
    LogCapture log;
    SceneManager::LoadScene("Nowhere");
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "One");
    EXPECT_NE(GameObject::Find("Old"), nullptr);
    EXPECT_EQ(log.Count("'Nowhere'"), 2u);
}

TEST_F(LifecycleTest, ActivationChangesCallEnableAndDisable) {
    Engine engine;
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", parent->transform());
    child->AddComponent<Recorder>();
    engine.Frame(0.016f);
    calls.clear();
    parent->SetActive(false);
    // Deactivating the parent leaves the child's own flag alone, which is why reactivating the
    // parent is enough to bring the child back.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    engine.Frame(0.016f);  // an inactive object gets no frame
    parent->SetActive(true);
    // Awake and Start are missing because they run once in an object's life, and both had run
    // before the list was cleared.
    const std::vector<std::string> expected = {"C.OnDisable", "C.OnEnable"};
    EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, InactiveObjectIsAwokenWhenFirstActivated) {
    Engine engine;
    auto* go = GameObject::Create("Late");
    // Deactivated before the component is added; otherwise AddComponent would call Awake at once.
    go->SetActive(false);
    go->AddComponent<Recorder>();
    engine.Frame(0.016f);
    EXPECT_TRUE(calls.empty());
    go->SetActive(true);
    engine.Frame(0.016f);
    const std::vector<std::string> expected = {"Late.Awake", "Late.OnEnable", "Late.Start", "Late.Update",
                                               "Late.LateUpdate"};
    EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    Engine engine;
    auto* a = GameObject::Create("A");
    a->AddComponent<Recorder>();
    auto* child = GameObject::Create("Child", a->transform());
    child->AddComponent<Recorder>();
    // Turns empty when the object is destroyed. The hook tests it before use, and the test uses it
    // to see that the object is really gone.
    WeakRef<GameObject> ref(a);
    engine.Frame(0.016f);
    calls.clear();
    // The request is made before the updates of the frame, the earliest point of the phases used
    // here, so the Update entries below show that destruction waits.
    Subscription hook = engine.AddFrameHook(FramePhase::BeforeUpdate, [&] {
        if (ref) GameObject::Destroy(ref.get());
    });
    engine.Frame(0.016f);
    // Still updated in the frame of the request, then disabled and destroyed, child first.
    const std::vector<std::string> expected = {"A.Update", "Child.Update", "A.LateUpdate", "Child.LateUpdate",
                                               "Child.OnDisable", "A.OnDisable", "Child.OnDestroy", "A.OnDestroy"};
    EXPECT_EQ(calls, expected);
    EXPECT_FALSE(ref);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
}

TEST_F(LifecycleTest, AnExceptionEndsOnlyThatCallback) {
    Engine engine;
    LogCapture log;
    auto* t = GameObject::Create("Bad")->AddComponent<Thrower>();
    auto* c = GameObject::Create("Good")->AddComponent<Counter>();
    engine.Frame(0.016f);
    engine.Frame(0.016f);
    // Two updates in two frames: the exception does not switch the thrower off, nor does it keep
    // the object after it from its update.
    EXPECT_EQ(t->updates, 2);
    EXPECT_EQ(c->updates, 2);
    // The message carries the full type name with its namespace, so moving or renaming Thrower
    // changes this text. One line is logged for each of the two frames.
    EXPECT_EQ(log.Count("Exception in (anonymous namespace)::Thrower.Update on 'Bad': boom"), 2u);
}

TEST_F(LifecycleTest, ComponentAddedAtRunTimeIsAwokenAtOnceAndStartedNextFrame) {
    Engine engine;
    auto* go = GameObject::Create("Run");
    // Runs a frame first, so that the component joins an object that is already live.
    engine.Frame(0.016f);
    go->AddComponent<Recorder>();
    const std::vector<std::string> first = {"Run.Awake", "Run.OnEnable"};
    EXPECT_EQ(calls, first);
    engine.Frame(0.016f);
    // Entries 0 and 1 are the Awake and OnEnable from before the frame.
    EXPECT_EQ(calls[2], "Run.Start");
}

}  // namespace

TEST(FrameHookTest, RunsUntilItsSubscriptionGoesAndMayOutliveTheEngine) {
    int runs = 0;
    // Declared outside the block so that it is still there after the engine has been destroyed.
    Subscription kept;
    {
        Engine engine;
        kept = engine.AddFrameHook(FramePhase::EndOfFrame, [&] { ++runs; });
        // Adds 100 so that a call after Reset stands out: two frames would give 202 instead of 2.
        Subscription dropped = engine.AddFrameHook(FramePhase::AfterUpdate, [&] { runs += 100; });
        dropped.Reset();
        engine.Frame(0.016f);
        engine.Frame(0.016f);
        EXPECT_EQ(runs, 2);
        EXPECT_TRUE(kept.active());
    }
    // The engine's end makes the handle inactive, so the Reset that follows has nothing to remove.
    EXPECT_FALSE(kept.active());
    kept.Reset();
}
