/*
 * Runs RigidbodyTweens::Jump inside a live engine and reads the body's position back. One test
 * follows the path through its peaks and landings; the other removes the body or its whole object
 * in mid-jump and expects the tween to end without its completion callback.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/RigidbodyTweens.h"

using namespace engine;

namespace {

TEST(RigidbodyJumpTest, HopsReachTheirHeightAndLandOnTheTarget) {
    Log::SetStderrEnabled(false);
    Engine engine;
    GameObject* car = GameObject::Create("Opponent");
    car->transform()->SetPosition({2, 0, 10});
    auto* rb = car->AddComponent<Rigidbody>();
    // The knock-out hop: height 4, two hops, 3.4 s, here linear so that times map to progress.
    TweenHandle jump = RigidbodyTweens::Jump(rb, {2, 0, 160}, 4, 2, 3.4f).SetEase(Ease::Linear);
    const float dt = 3.4f / 80;  // 20 frames a quarter of the jump
    engine.Frame(0);
    struct Mark {
        int frames;
        float y, z;
    };
    // Peak of the first hop, its landing, peak of the second, the landing point.
    const Mark marks[] = {{20, 4, 47.5f}, {20, 0, 85}, {20, 4, 122.5f}, {20, 0, 160}};
    // The z marks add quarters of the 150 units travelled: 10 + 37.5 = 47.5, then 85, 122.5 and
    // 160. A body one frame behind would be 1.875 short in z, far outside the tolerance.
    for (const Mark& m : marks) {
        for (int i = 0; i < m.frames; ++i) engine.Frame(dt);
        EXPECT_NEAR(rb->position().y, m.y, 1e-3f);
        EXPECT_NEAR(rb->position().z, m.z, 1e-2f);
        EXPECT_NEAR(rb->position().x, 2, 1e-5f);
    }
    // Eighty float steps of 3.4 / 80 can add up to slightly less than 3.4, so one more frame makes
    // sure the jump has ended.
    engine.Frame(dt);
    EXPECT_FALSE(jump.IsActive());
    EXPECT_TRUE(jump.IsComplete());
    EXPECT_EQ(rb->position(), (Vec3{2, 0, 160}));
}

TEST(RigidbodyJumpTest, DiesWithItsBodyOrItsObject) {
    Log::SetStderrEnabled(false);
    Engine engine;
    for (bool wholeObject : {false, true}) {
        GameObject* car = GameObject::Create("Opponent");
        auto* rb = car->AddComponent<Rigidbody>();
        bool completed = false;
        TweenHandle jump = RigidbodyTweens::Jump(rb, {0, 0, 100}, 3, 1, 1).OnComplete([&] { completed = true; });
        engine.Frame(0.1f);
        engine.Frame(0.1f);
        EXPECT_GT(car->transform()->position().z, 0);
        if (wholeObject) {
            GameObject::Destroy(car);
        } else {
            GameObject::Destroy(rb);
        }
        // By the end of these frames 0.4 s of the 1 s jump have passed, so an inactive handle
        // means that the tween died, not that it finished.
        engine.Frame(0.1f);
        engine.Frame(0.1f);
        EXPECT_FALSE(jump.IsActive()) << wholeObject;
        EXPECT_FALSE(completed) << wholeObject;
        if (!wholeObject) GameObject::Destroy(car);
    }
}

}  // namespace
