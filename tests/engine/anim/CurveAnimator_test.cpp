/*
 * Checks curve evaluation and the animator that plays such curves on objects. A clip holds tracks,
 * each of which drives one axis of one channel from a curve; a trigger starts the clip, and each
 * frame moves its time on and writes the values to the transforms. The tests choose frame lengths
 * that land on times whose values are easy to work out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"

using namespace engine;

namespace {

TEST(CurveTest, EvaluatesAtKeysBetweenThemAndClampsOutside) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float t;
        float expected;
    };
    // A key is time, value, incoming tangent and outgoing tangent. The -2 shapes the approach to
    // the last key, and is multiplied by the segment's length of 0.5 when evaluated.
    const AnimationCurve shaped({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0.25f, -2, 0}});
    const Case cases[] = {
        {"linear at a quarter", AnimationCurve::Linear(0, 0, 1, 10), 0.25f, 2.5f},
        {"linear before", AnimationCurve::Linear(0, 0, 1, 10), -1, 0},
        {"linear after", AnimationCurve::Linear(0, 0, 1, 10), 2, 10},
        {"linear over other times", AnimationCurve::Linear(2, 4, 6, 12), 3, 6},
        {"ease in-out at the middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"ease in-out at a quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"constant", AnimationCurve::Constant(0, 1, 3), 0.7f, 3},
        {"shaped at its middle key", shaped, 0.5f, 1},
        {"shaped at its last key", shaped, 1, 0.25f},
        // Between the last two keys: h00 + h01 * 0.25 + h11 * 0.5 * -2 at s = 0.5.
        {"shaped between with a tangent", shaped, 0.75f, 0.5f + 0.5f * 0.25f + (-0.125f) * 0.5f * -2},
        {"shaped before", shaped, -0.5f, 0},
        {"shaped after", shaped, 1.5f, 0.25f},
        {"no keys", AnimationCurve(), 0.3f, 0},
    };
    // Worked values: ease in-out at 0.25 is 3 * 0.0625 - 2 * 0.015625 = 0.15625, and the line from
    // (2, 4) to (6, 12) at 3 is 4 + 8 / 4 = 6.
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f) << c.name;

    // An infinite tangent is a step; keys added out of order are sorted, and a key at a taken
    // time replaces the old one.
    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve step({{1, 5, 0, 0}, {0, 2, 0, inf}});
    // The value holds at 2 right up to the next key, where it jumps to 5.
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 2);
    EXPECT_FLOAT_EQ(step.Evaluate(1), 5);
    step.AddKey({1, 7, 0, 0});
    EXPECT_EQ(step.length(), 2);
    // Past the last key the curve keeps that key's value, here the replaced one.
    EXPECT_FLOAT_EQ(step.Evaluate(2), 7);
}

TEST(AnimatorTest, TriggerPlaysItsClipOnTheObjectAndItsChild) {
    Log::SetStderrEnabled(false);
    Engine engine;
    GameObject* box = GameObject::Create("LootBox");
    GameObject* lid = GameObject::Create("Lid", box->transform());
    lid->transform()->SetLocalPosition({0, 1, 0});
    auto* anim = box->AddComponent<Animator>();

    AnimationClip open;
    open.name = "Open";
    open.length = 1;
    AnimationTrack shake;
    shake.channel = AnimationTrack::Channel::LocalEuler;
    // Axes count from 0, so 2 is z, and 1 in the lift track is y.
    shake.axis = 2;
    shake.curve = AnimationCurve({{0, 0, 0, 0}, {0.25f, -10, 0, 0}, {0.75f, 10, 0, 0}, {1, 0, 0, 0}});
    AnimationTrack lift;
    // The path is looked up from the animator's object. shake sets none and so turns the box
    // itself.
    lift.path = "Lid";
    lift.channel = AnimationTrack::Channel::LocalPosition;
    lift.axis = 1;
    // Before 0.5 s the curve holds its first value, so the lid rests at 1, passes 1.5 at 0.75 s
    // and ends at 2.
    lift.curve = AnimationCurve::Linear(0.5f, 1, 1, 2);
    open.tracks = {shake, lift};
    anim->AddTrigger("Open", open);

    engine.Frame(0.05f);
    anim->SetTrigger("Nothing");  // no clip: nothing plays
    engine.Frame(0.05f);
    EXPECT_FALSE(anim->IsPlaying());

    // Joining two strings gives a different buffer, which shows that the hash depends on the
    // characters and not on the address.
    EXPECT_EQ(Animator::StringToHash("Open"), Animator::StringToHash(std::string("Op") + "en"));
    EXPECT_NE(Animator::StringToHash("Open"), Animator::StringToHash("open"));
    anim->SetTrigger(Animator::StringToHash("Open"));
    engine.Frame(0.05f);  // starts here, at time 0
    ASSERT_TRUE(anim->IsPlaying());
    EXPECT_EQ(anim->currentClip()->name, "Open");
    // The starting frame did not advance the clip, so five more frames of 0.05 s make exactly 0.25
    // s.
    for (int i = 0; i < 5; ++i) engine.Frame(0.05f);  // 0.25 s
    EXPECT_NEAR(anim->time(), 0.25f, 1e-5f);
    Vec3 e = box->transform()->localEulerAngles();
    // The curve gives -10 here, which is read back as 350.
    EXPECT_NEAR(e.z, 350, 1e-3f);
    EXPECT_NEAR(lid->transform()->localPosition().y, 1, 1e-5f);
    for (int i = 0; i < 10; ++i) engine.Frame(0.05f);  // 0.75 s
    EXPECT_NEAR(box->transform()->localEulerAngles().z, 10, 1e-3f);
    EXPECT_NEAR(lid->transform()->localPosition().y, 1.5f, 1e-4f);
    // This would reach 1.25 s, past the length of 1. The clip stops, but the values from its end
    // stay on the objects.
    for (int i = 0; i < 10; ++i) engine.Frame(0.05f);  // past the end
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_NEAR(box->transform()->localEulerAngles().z, 0, 1e-3f);
    EXPECT_NEAR(lid->transform()->localPosition().y, 2, 1e-5f);
    EXPECT_NEAR(lid->transform()->localPosition().x, 0, 1e-6f) << "other axes are left alone";

    // Again: it plays from the start.
    anim->SetTrigger("Open");
    engine.Frame(0.05f);
    EXPECT_TRUE(anim->IsPlaying());
    // The lid was left at 2, so a height of 1 shows that the first frame already wrote the clip's
    // opening value.
    EXPECT_NEAR(lid->transform()->localPosition().y, 1, 1e-5f);
}

}  // namespace
