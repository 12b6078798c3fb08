// The frame walks only started, enabled behaviours, and only for the hooks their class has.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

using namespace engine;

namespace {

std::vector<std::string>* g_calls = nullptr;

class Ticker : public Behaviour {
public:
    void Update() override {
        g_calls->push_back(name());
        if (onUpdate) onUpdate();
    }
    std::function<void()> onUpdate;
};
class LateOnly : public Behaviour {
public:
    void LateUpdate() override { g_calls->push_back(name() + ".late"); }
};
class StepOnly : public Behaviour {
public:
    void FixedUpdate() override { g_calls->push_back(name() + ".step"); }
};
class Idle : public Behaviour {};
// Inherits Update from Ticker: still walked.
class TickerChild : public Ticker {};

class WalkListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls = &calls;
        Log::SetStderrEnabled(false);
    }
    void TearDown() override { g_calls = nullptr; }
    std::vector<std::string> Frame(float dt = 0.01f) {
        calls.clear();
        engine.Frame(dt);
        return calls;
    }
    Engine engine;
    std::vector<std::string> calls;
};

TEST_F(WalkListsTest, OnlyWhatIsActiveAndHasTheHookIsWalked) {
    for (int i = 0; i < 50; ++i) GameObject::Create("idle")->AddComponent<Idle>();
    GameObject* hidden = GameObject::Create("hidden");
    hidden->AddComponent<Ticker>();
    hidden->SetActive(false);
    GameObject::Create("A")->AddComponent<Ticker>();
    GameObject::Create("L")->AddComponent<LateOnly>();
    GameObject::Create("S")->AddComponent<StepOnly>();
    GameObject::Create("C")->AddComponent<TickerChild>();
    Frame();  // the first: Awake, Start
    EXPECT_EQ(Frame(0.025f), (std::vector<std::string>{"S.step", "A", "C", "L.late"}));
    EXPECT_EQ(engine.walkedBehaviours(), 4u);  // the idle and the hidden ones cost no frame
    hidden->SetActive(true);
    EXPECT_EQ(Frame(0.001f), (std::vector<std::string>{"hidden", "A", "C", "L.late"}));  // creation order, no step
    EXPECT_EQ(engine.walkedBehaviours(), 5u);
}

TEST_F(WalkListsTest, ChangesDuringAWalkAreSafeAndKeepCreationOrder) {
    std::vector<Ticker*> t;
    for (const char* n : {"A", "B", "C", "D"}) t.push_back(GameObject::Create(n)->AddComponent<Ticker>());
    Frame();
    // A switches C off and B off and on again; D destroys itself.
    t[0]->onUpdate = [&] {
        t[2]->SetEnabled(false);
        t[1]->gameObject()->SetActive(false);
        t[1]->gameObject()->SetActive(true);
    };
    t[3]->onUpdate = [&] { GameObject::Destroy(t[3]->gameObject()); };
    EXPECT_EQ(Frame(), (std::vector<std::string>{"A", "D"}));  // B came back during the walk: next frame
    t[0]->onUpdate = [&] { t[2]->SetEnabled(true); };
    EXPECT_EQ(Frame(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Frame(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(engine.walkedBehaviours(), 3u);
}

}  // namespace
