/*
 * Drives single tweens through a real engine: a test starts a tween through Tweens, keeps the
 * handle, steps frames and compares the transform, the handle's state and counters set by
 * callbacks. Linear ease and quarter-second frames let the values on the way be worked out by
 * simple proportion. Destroying an object takes effect at the end of a frame, so a test that
 * removes a target steps further before it checks. Handles may outlive both their tween and their
 * engine, and the last tests query them in that state.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// Also the base of the parameterised fixtures below. The engine is declared before box and t
// because members are initialised in that order and the object is to be created in a live engine.
class TweenTest : public testing::Test {
protected:
    void Frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }

    Engine engine;
    GameObject* box = GameObject::Create("box");
    Transform* t = box->transform();
};

void ExpectVec(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TweenTest, MovesOverItsDurationAndCompletesOnce) {
    int completed = 0;
    TweenHandle h = Tweens::LocalMove(t, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    EXPECT_TRUE(h.IsPlaying());
    Frames(1);
    ExpectVec(t->localPosition(), {1, 0, 0});
    Frames(2);
    ExpectVec(t->localPosition(), {3, 0, 0});
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(t->localPosition(), (Vec3{4, 0, 0}));
    EXPECT_EQ(completed, 1);
    // A finished tween is neither playing nor active, while its handle still remembers that it
    // completed.
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(h.IsComplete());
    Frames(4);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(TweenManager::Current().activeCount(), 0u);
}

TEST_F(TweenTest, WorldMoveAndScaleFollowTheirOwnValues) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalPosition({10, 0, 0});
    // Passing false keeps the local position, so the box starts at 10 in the world and halfway to
    // 12 stands at 11, which is 1 inside the parent.
    t->SetParent(parent->transform(), false);
    Tweens::Move(t, {12, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Tweens::Scale(t, {3, 3, 3}, 1.0f).SetEase(Ease::Linear);
    Frames(2);
    ExpectVec(t->position(), {11, 0, 0});
    ExpectVec(t->localPosition(), {1, 0, 0});
    ExpectVec(t->localScale(), {2, 2, 2});
    // The parent moving and turning under it does not pull it off its way in the world.
    parent->transform()->SetLocalPosition({0, 5, 0});
    parent->transform()->SetLocalEulerAngles({0, 90, 0});
    // At 0.75 s the world x must be 11.5. A tween that wrote local values fixed at the start would
    // now be carried away by the parent's new place and turn.
    Frames(1);
    ExpectVec(t->position(), {11.5f, 0, 0});
    Frames(1);
    ExpectVec(t->position(), {12, 0, 0});
}

TEST_F(TweenTest, FromValueIsTakenAtOnceAndHeldThroughTheDelay) {
    t->SetLocalScale({5, 5, 5});
    Tweens::Scale(t, {1, 1, 1}, 0.5f).From({0, 0, 0}).SetEase(Ease::Linear).SetDelay(0.5f);
    // From writes the start value during the call, before a frame has run; without it the scale
    // would stay at 5 through the delay.
    ExpectVec(t->localScale(), {0, 0, 0});
    Frames(2);
    ExpectVec(t->localScale(), {0, 0, 0});
    Frames(1);
    ExpectVec(t->localScale(), {0.5f, 0.5f, 0.5f});
    Frames(1);
    ExpectVec(t->localScale(), {1, 1, 1});
}

TEST_F(TweenTest, WithoutFromTheStartValueIsReadWhenTheDelayEnds) {
    // Up and down: the second tween starts from where the first one left the height.
    Tweens::LocalMoveY(t, 9, 1.0f).SetEase(Ease::Linear);
    // Had this tween read its start on creation it would run from 0 to 0; reading it after the
    // delay gives 9, and 4.5 halfway down.
    Tweens::LocalMoveY(t, 0, 1.0f).SetEase(Ease::Linear).SetDelay(1.0f);
    Frames(4);
    EXPECT_FLOAT_EQ(t->localPosition().y, 9.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(t->localPosition().y, 4.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(t->localPosition().y, 0.0f);
}

TEST_F(TweenTest, OneAxisLeavesTheOthersToOtherTweens) {
    Tweens::LocalMoveX(t, 2, 1.0f).SetEase(Ease::Linear);
    Tweens::LocalMoveZ(t, -4, 1.0f).SetEase(Ease::Linear);
    Frames(2);
    ExpectVec(t->localPosition(), {1, 0, -2});
}

// One loop setting with a probe on the way and the expected end. Both times must be multiples of
// 0.25 s because the test turns them into whole frames, and the probe has to lie at least one
// frame before the end.
struct LoopCase {
    const char* name;
    Tween::LoopType type;
    int loops;
    float probeTime;
    float probeValue;
    float endTime;
    float endValue;
};

class TweenLoops : public TweenTest, public testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, PlayAndEndWhereTheLoopCountSays) {
    const LoopCase& c = GetParam();
    int completed = 0;
    TweenHandle h = Tweens::LocalMoveX(t, 1, 1.0f)
                        .SetEase(Ease::Linear)
                        .SetLoops(c.loops, c.type)
                        .OnComplete([&] { ++completed; });
    Frames(static_cast<int>(c.probeTime / 0.25f));
    EXPECT_NEAR(t->localPosition().x, c.probeValue, 1e-5f) << c.name;
    // Stops one frame short of the end: for a probe at 1.25 s and an end at 2 s that is 3 - 1 = 2
    // frames, reaching 1.75 s, where the tween must still be running.
    Frames(static_cast<int>((c.endTime - c.probeTime) / 0.25f) - 1);
    EXPECT_TRUE(h.IsPlaying()) << c.name;
    EXPECT_EQ(completed, 0) << c.name;
    Frames(1);
    EXPECT_NEAR(t->localPosition().x, c.endValue, 1e-5f) << c.name;
    EXPECT_EQ(completed, 1) << c.name;
    EXPECT_FALSE(h.IsPlaying()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Types, TweenLoops,
    testing::Values(LoopCase{"YoyoTwiceGoesBack", Tween::LoopType::Yoyo, 2, 1.25f, 0.75f, 2.0f, 0.0f},
                    LoopCase{"YoyoThriceEndsAtTheTarget", Tween::LoopType::Yoyo, 3, 2.5f, 0.5f, 3.0f, 1.0f},
                    LoopCase{"RestartJumpsBack", Tween::LoopType::Restart, 2, 1.25f, 0.25f, 2.0f, 1.0f},
                    LoopCase{"IncrementalCarriesOn", Tween::LoopType::Incremental, 2, 1.5f, 1.5f, 2.0f, 2.0f}),
    [](const testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

TEST_F(TweenTest, UnscaledTweenRunsWhileTheGameIsFrozenAndAScaledOneStandsStill) {
    GameObject* hand = GameObject::Create("hand");
    Time::SetTimeScale(0);
    TweenHandle forever = Tweens::LocalMove(hand->transform(), {200, -401, 0}, 0.5f)
                              .SetEase(Ease::Linear)
                              .SetLoops(-1, Tween::LoopType::Yoyo)
                              .SetUnscaledTime();
    Tweens::LocalMoveX(t, 8, 1.0f).SetEase(Ease::Linear);
    // From applies at once even though time stands still, which is why y is 2 below while the
    // delay has not begun to run down.
    Tweens::LocalMoveY(t, 8, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f).From(2);
    Frames(1);
    ExpectVec(hand->transform()->localPosition(), {100, -200.5f, 0});
    Frames(1);
    ExpectVec(hand->transform()->localPosition(), {200, -401, 0});
    Frames(1);
    ExpectVec(hand->transform()->localPosition(), {100, -200.5f, 0});
    ExpectVec(t->localPosition(), {0, 2, 0});

    Frames(399);  // 201 half-second loops in all: many later, still going, at the far end again
    EXPECT_TRUE(forever.IsPlaying());
    ExpectVec(hand->transform()->localPosition(), {200, -401, 0}, 1e-2f);

    Time::SetTimeScale(1);
    // Half a second of scaled time: x is halfway to 8, and y spends 0.25 s on its delay and the
    // rest on half of its 0.5 s move, 2 + 3 = 5.
    Frames(2);
    EXPECT_FLOAT_EQ(t->localPosition().x, 4.0f);
    EXPECT_FLOAT_EQ(t->localPosition().y, 5.0f);
}

TEST_F(TweenTest, KillStopsWhereItIsAndANewTweenGoesOnFromThere) {
    // Two push-backs 0.5 s apart: the first is cut, the second runs from where it stood.
    int completed = 0;
    TweenHandle current = Tweens::LocalMoveZ(t, -12, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Frames(2);
    ASSERT_TRUE(current.IsPlaying());
    current.Kill();
    EXPECT_FALSE(current.IsPlaying());
    EXPECT_FLOAT_EQ(t->localPosition().z, -6.0f);
    current = Tweens::LocalMoveZ(t, -10, 1.0f).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_FLOAT_EQ(t->localPosition().z, -8.0f);
    Frames(8);
    EXPECT_FLOAT_EQ(t->localPosition().z, -10.0f);
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCallsBack) {
    int completed = 0;
    TweenHandle once = Tweens::LocalMoveX(t, 3, 1.0f).SetLoops(3, Tween::LoopType::Yoyo).OnComplete([&] { ++completed; });
    Frames(1);
    // Completing covers the loops still to come: three Yoyo loops end at the target, so x lands on
    // 3 and not back on 0.
    once.Kill(true);
    EXPECT_FLOAT_EQ(t->localPosition().x, 3.0f);
    EXPECT_EQ(completed, 1);
    once.Kill(true);
    EXPECT_EQ(completed, 1);

    // Looping forever, completing ends the loop it is in.
    TweenHandle forever = Tweens::LocalMoveY(t, 2, 1.0f).SetEase(Ease::Linear).SetLoops(-1, Tween::LoopType::Yoyo);
    Frames(5);  // inside the second, backward loop
    // The second loop runs from 2 back to 0, so its end is 0 and not the target.
    forever.Complete();
    EXPECT_FLOAT_EQ(t->localPosition().y, 0.0f);
    EXPECT_FALSE(forever.IsActive());
    EXPECT_TRUE(forever.IsComplete());
}

TEST_F(TweenTest, PausedTweenHoldsUntilPlayed) {
    TweenHandle h = Tweens::LocalMoveX(t, 4, 1.0f).SetEase(Ease::Linear);
    Frames(1);
    h.Pause();
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_TRUE(h.IsActive());
    // Paused frames do not count: 0.25 s before and 0.75 s after the pause make up the full
    // second.
    Frames(3);
    EXPECT_FLOAT_EQ(t->localPosition().x, 1.0f);
    h.Play();
    Frames(3);
    EXPECT_FLOAT_EQ(t->localPosition().x, 4.0f);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
    GameObject* other = GameObject::Create("other");
    // Declared ahead of its tween because the callback captures it by reference and uses it when
    // it runs, by which time it has been assigned.
    TweenHandle self;
    TweenHandle victim = Tweens::LocalMoveX(other->transform(), 10, 2.0f).SetEase(Ease::Linear);
    bool victimCompleted = false;
    victim.OnComplete([&] { victimCompleted = true; });
    TweenHandle follower;
    int selfCompleted = 0;
    self = Tweens::LocalMoveY(t, 1, 0.5f).OnComplete([&] {
        ++selfCompleted;
        self.Kill();      // itself, already over
        self.Kill(true);  // and again, completing
        victim.Kill();
        follower = Tweens::LocalMoveZ(t, 2, 0.5f).SetEase(Ease::Linear);
    });
    Frames(2);
    EXPECT_EQ(selfCompleted, 1);
    EXPECT_FALSE(victim.IsActive());
    // 2.5 is 10 * 0.5 / 2: the victim had taken its step of the second frame before the callback
    // killed it.
    EXPECT_FLOAT_EQ(other->transform()->localPosition().x, 2.5f);  // stopped where it was
    ASSERT_TRUE(follower.IsPlaying());
    EXPECT_FLOAT_EQ(t->localPosition().z, 0.0f);  // steps from the next frame on
    Frames(2);
    EXPECT_FLOAT_EQ(t->localPosition().z, 2.0f);
    EXPECT_FALSE(follower.IsActive());
    Frames(8);
    EXPECT_FALSE(victimCompleted);
    EXPECT_FLOAT_EQ(other->transform()->localPosition().x, 2.5f);
    EXPECT_EQ(selfCompleted, 1);
}

TEST_F(TweenTest, ACallbackThatThrowsIsLoggedAndTheRestGoOn) {
    LogCapture log;
    Tweens::LocalMoveX(t, 1, 0.25f).OnComplete([] { throw std::runtime_error("boom"); });
    TweenHandle other = Tweens::LocalMoveY(t, 1, 0.5f).SetEase(Ease::Linear);
    Frames(1);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_TRUE(other.IsPlaying());
    Frames(1);
    EXPECT_FLOAT_EQ(t->localPosition().y, 1.0f);
}

TEST_F(TweenTest, ATweenDiesSilentlyWithItsTarget) {
    bool completed = false;
    int writes = 0;
    TweenHandle h = Tweens::LocalMoveX(t, 4, 1.0f).OnComplete([&] { completed = true; });
    // This tween works through two lambdas and has no object of its own, so box is passed as the
    // target whose life it shares.
    TweenHandle generic = Tweens::FloatTo(box, [] { return 0.0f; }, [&](float) { ++writes; }, 1, 1.0f)
                              .OnComplete([&] { completed = true; });
    GameObject* keeper = GameObject::Create("keeper");
    TweenHandle survivor = Tweens::LocalMoveX(keeper->transform(), 4, 1.0f);
    Frames(1);
    GameObject::Destroy(box);
    Frames(1);  // still there for this frame's tweens, gone at its end
    const int writesBefore = writes;
    Frames(1);
    EXPECT_EQ(writes, writesBefore);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(generic.IsActive());
    EXPECT_FALSE(h.IsComplete());
    EXPECT_TRUE(survivor.IsPlaying());
    h.Kill(true);  // nothing to complete on: stays silent
    // Long enough for both one-second tweens to have ended had they survived.
    Frames(8);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, KillAllKillsOnlyTheTargetsTweens) {
    GameObject* other = GameObject::Create("other");
    int completed = 0;
    TweenHandle a = Tweens::LocalMoveX(t, 4, 1.0f).OnComplete([&] { ++completed; });
    TweenHandle b = Tweens::PunchScale(t, {1, 1, 1}, 1.0f);
    TweenHandle c = Tweens::LocalMoveX(other->transform(), 4, 1.0f);
    EXPECT_TRUE(TweenManager::Current().IsTweening(box));
    // The transform and its object count as the same target: a and b are killed through t here,
    // and d through box below.
    EXPECT_EQ(Tweens::KillAll(t), 2);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_TRUE(c.IsActive());
    EXPECT_FALSE(TweenManager::Current().IsTweening(box));
    EXPECT_EQ(completed, 0);
    TweenHandle d = Tweens::LocalMoveY(t, 2, 1.0f).OnComplete([&] { ++completed; });
    // Passing true completes the tween as it kills it: y jumps to 2 and the callback runs, unlike
    // in the first call.
    EXPECT_EQ(Tweens::KillAll(box, true), 1);
    EXPECT_FLOAT_EQ(t->localPosition().y, 2.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DelayedCallRunsOnceOnGameTime) {
    std::vector<double> calls;
    Tweens::DelayedCall(0.5f, [&] { calls.push_back(Time::time()); });
    Frames(1);
    EXPECT_TRUE(calls.empty());
    Frames(3);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_DOUBLE_EQ(calls[0], 0.5);
}

// A turn and where it must be after a quarter of its time. The quarter tells the modes apart,
// since a turn of 720 degrees ends in the orientation it began with.
struct RotationCase {
    const char* name;
    Vec3 start;
    Vec3 target;
    RotationTween::Mode mode;
    Vec3 quarter;  // Euler angles a quarter of the way
};

class TweenRotation : public TweenTest, public testing::WithParamInterface<RotationCase> {};

TEST_P(TweenRotation, TurnsTheWayItsModeSays) {
    const RotationCase& c = GetParam();
    t->SetLocalEulerAngles(c.start);
    Tweens::LocalRotate(t, c.target, 1.0f, c.mode).SetEase(Ease::Linear);
    Frames(1);
    const Quat expected = Quat::Euler(c.quarter);
    // Compares orientations through the angle between quaternions, since different Euler triples,
    // such as yaw 270 and yaw -90, describe the same one.
    EXPECT_LT(Quat::Angle(t->localRotation(), expected), 0.2f) << c.name;
    Frames(3);
    EXPECT_LT(Quat::Angle(t->localRotation(), Quat::Euler(c.target)), 0.2f) << c.name;
}

// A quarter of the turn is added to the start: -30 + 50 / 4 = -17.5. Yaw 270 is 90 degrees
// backwards the short way, giving -22.5, but gives 67.5 in Full mode, where 720 gives 180.
INSTANTIATE_TEST_SUITE_P(
    Modes, TweenRotation,
    testing::Values(
        // Nose up at -30 to nose down at 20: 50 degrees the short way, not 310 round.
        RotationCase{"PitchShortWay", {-30, 0, 0}, {20, 0, 0}, RotationTween::Mode::Shortest, {-17.5f, 0, 0}},
        RotationCase{"YawShortWay", {0, 0, 0}, {0, 270, 0}, RotationTween::Mode::Shortest, {0, -22.5f, 0}},
        RotationCase{"YawFullTurns", {0, 0, 0}, {0, 720, 0}, RotationTween::Mode::Full, {0, 180, 0}},
        RotationCase{"YawFullLongWay", {0, 0, 0}, {0, 270, 0}, RotationTween::Mode::Full, {0, 67.5f, 0}}),
    [](const testing::TestParamInfo<RotationCase>& info) { return std::string(info.param.name); });

TEST_F(TweenTest, WorldRotationWorksUnderARotatedParent) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalEulerAngles({0, 90, 0});
    t->SetParent(parent->transform(), false);
    Tweens::Rotate(t, {-30, 0, 0}, 0.5f).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_LT(Quat::Angle(t->rotation(), Quat::Euler(-30, 0, 0)), 0.2f);
}

TEST(TweenHandleTest, StaysSafeToQueryAfterItsEngineIsGone) {
    // Lives outside the inner scope so that it outlasts the engine that runs its tween.
    TweenHandle h;
    {
        Engine engine;
        GameObject* go = GameObject::Create("go");
        h = Tweens::LocalMoveX(go->transform(), 1, 10.0f);
        engine.Frame(0.25f);
        EXPECT_TRUE(h.IsPlaying());
    }
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_FALSE(h.IsActive());
    h.Kill(true);
    TweenHandle empty;
    EXPECT_FALSE(empty.IsPlaying());
    empty.SetEase(Ease::Linear).Kill();
}

TEST(TweenHandleTest, EachEngineHasItsOwnManager) {
    Engine outer;
    TweenManager& first = TweenManager::Current();
    {
        // The newest engine becomes the current one; when it goes, the outer engine's manager must
        // be current again, at the same address.
        Engine inner;
        EXPECT_NE(&TweenManager::Current(), &first);
    }
    EXPECT_EQ(&TweenManager::Current(), &first);
}

}  // namespace
