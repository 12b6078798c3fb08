/*
 * Checks that a named pool lends out prebuilt objects, takes them back, grows when empty and ends
 * with its scene. The fixture puts the pool in a scene's build function, so loading "GamePlay"
 * fills it, and a counter in the factory tells reuse from fresh building.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ObjectPool.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

class ObjectPoolTest : public ::testing::Test {
protected:
    ObjectPoolTest() {
        engine.RegisterScene("GamePlay", [this] {
            ObjectPool::Register(
                "GameOver",
                [this] {
                    // Counts factory calls: a spawn that leaves it unchanged reused an object.
                    ++built;
                    return GameObject::Create("Coin");
                },
                3);
        });
        engine.RegisterScene("MainMenu", [] {});
        engine.LoadScene("GamePlay");
    }
    Engine engine;
    int built = 0;
};

TEST_F(ObjectPoolTest, SpawnHandsOutPlacedObjectsAndDespawnTakesThemBack) {
    ObjectPool* pool = ObjectPool::Find("GameOver");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(built, 3);
    EXPECT_EQ(pool->size(), 3);
    for (Transform* c : pool->transform()->children()) EXPECT_FALSE(c->gameObject()->activeSelf());

    GameObject* parent = GameObject::Create("Screen");
    // The offset tells world from local placement: x = 10 read as local to this parent would come
    // out as 110.
    parent->transform()->SetPosition({100, 0, 0});
    GameObject* a = ObjectPool::Spawn("GameOver", {10, 20, 30}, Quat::Euler(0, 0, 90), parent->transform());
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->transform()->parent(), parent->transform());
    EXPECT_NEAR(a->transform()->position().x, 10, 1e-4);
    EXPECT_NEAR(a->transform()->position().z, 30, 1e-4);
    EXPECT_NEAR(a->transform()->eulerAngles().z, 90, 1e-3);
    EXPECT_EQ(pool->spawnedCount(), 1);

    // All three out, then a fourth: the pool grows.
    GameObject* b = ObjectPool::Spawn("GameOver", {}, Quat::Identity());
    GameObject* c = ObjectPool::Spawn("GameOver", {}, Quat::Identity());
    GameObject* d = ObjectPool::Spawn("GameOver", {}, Quat::Identity());
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(built, 4);
    EXPECT_EQ(pool->size(), 4);

    // Four are out (a to d), so this leaves 3 and makes a the one free object, which the next
    // spawn must return without a build.
    ObjectPool::Despawn(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform()->parent(), pool->transform());
    EXPECT_EQ(pool->spawnedCount(), 3);
    ObjectPool::Despawn(a);  // twice is once
    EXPECT_EQ(pool->spawnedCount(), 3);
    EXPECT_EQ(ObjectPool::Spawn("GameOver", {}, Quat::Identity(), parent->transform()), a);
    EXPECT_EQ(built, 4);

    // An object handed out and destroyed with its parent is replaced when needed.
    GameObject::Destroy(parent);
    // Destroy takes effect during a frame, not at the call. a sits under parent again and goes
    // with it, so the size drops from 4 to 3.
    engine.Frame(0.016f);
    EXPECT_EQ(pool->size(), 3);
}

TEST_F(ObjectPoolTest, PoolsGoWithTheirSceneAndUnknownNamesAreReported) {
    LogCapture log;
    EXPECT_EQ(ObjectPool::Spawn("SpinWheelReward", {}, Quat::Identity()), nullptr);
    EXPECT_TRUE(log.Contains("no pool named SpinWheelReward"));

    GameObject* stray = GameObject::Create("Stray");
    // An object without a pool is destroyed instead of kept.
    ObjectPool::Despawn(stray);
    EXPECT_TRUE(log.Contains("Stray belongs to no pool"));
    EXPECT_TRUE(stray->destroyPending());

    engine.LoadScene("MainMenu");
    EXPECT_EQ(ObjectPool::Find("GameOver"), nullptr);
    EXPECT_EQ(ObjectPool::Spawn("GameOver", {}, Quat::Identity()), nullptr);
    // Loading runs the scene's build function again, which registers a new pool under the same
    // name.
    engine.LoadScene("GamePlay");
    EXPECT_NE(ObjectPool::Find("GameOver"), nullptr);
}

}  // namespace
