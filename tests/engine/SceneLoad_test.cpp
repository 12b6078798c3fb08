/*
 * Checks how an asynchronous scene load reports progress and waits for permission to activate. A
 * behaviour in the first scene drives one load from a coroutine and the test drives the other
 * directly; in both, frames advance the load and allowSceneActivation decides whether it may pass
 * 0.9.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

using namespace engine;

namespace {

// Loads "Next" asynchronously, holding activation until progress reaches 0.9, and records what
// it sees each frame, as a boot loader does.
class Loader : public Behaviour {
public:
    void Start() override { StartCoroutine(Load()); }
    Routine Load() {
        co_await NextFrame{};
        op = SceneManager::LoadSceneAsync("Next");
        *opOut = op;
        // Set before the first wait, so no frame can advance the load while activation is still
        // allowed.
        op->allowSceneActivation = false;
        while (!op->isDone()) {
            seen->push_back(op->progress());
            if (op->progress() >= 0.9f) op->allowSceneActivation = true;
            co_await NextFrame{};
        }
    }
    std::shared_ptr<AsyncOperation> op;
    std::vector<float>* seen = nullptr;
    // Points at the test's own pointer. The loader goes away with its scene, so this shared copy
    // is what lets the test read the operation afterwards.
    std::shared_ptr<AsyncOperation>* opOut = nullptr;
};

TEST(SceneLoadTest, AsyncLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
    Log::SetStderrEnabled(false);
    Engine engine;
    std::vector<float> seen;
    std::shared_ptr<AsyncOperation> op;
    SceneManager::Register("Boot", [&] {
        auto* loader = GameObject::Create("Loader")->AddComponent<Loader>();
        // Both pointers are filled in after AddComponent, which works because Start runs later
        // than that call.
        loader->seen = &seen;
        loader->opOut = &op;
    });
    SceneManager::Register("Next", [] { GameObject::Create("Garage"); });
    SceneManager::LoadScene("Boot");
    for (int i = 0; i < 5; ++i) engine.Frame(0.016f);
    // 0 when started, then each preparation frame, then 0.9 seen and activation allowed.
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.3f, 0.6f, 0.9f}));
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Next");
    EXPECT_NE(GameObject::Find("Garage"), nullptr);
    EXPECT_EQ(GameObject::Find("Loader"), nullptr);
}

TEST(SceneLoadTest, HeldLoadNeverCompletes) {
    Log::SetStderrEnabled(false);
    Engine engine;
    SceneManager::Register("A", [] { GameObject::Create("InA"); });
    SceneManager::Register("B", [] { GameObject::Create("InB"); });
    SceneManager::LoadScene("A");
    auto op = SceneManager::LoadSceneAsync("B");
    op->allowSceneActivation = false;
    // Far more frames than the few that preparation takes, so a load that ignored the hold would
    // have finished.
    for (int i = 0; i < 50; ++i) engine.Frame(0.016f);
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "A");
    op->allowSceneActivation = true;
    // Preparation is already done, so one frame after the release is enough to switch scenes.
    engine.Frame(0.016f);
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(GameObject::Find("InB"), nullptr);
}

}  // namespace
