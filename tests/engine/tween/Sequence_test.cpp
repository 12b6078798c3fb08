/*
 * Builds sequences from tweens, intervals, callbacks and other sequences, then steps the engine in
 * quarter-second frames and checks where the box stands and which callbacks ran. A part is handed
 * over while still fresh and is then driven by its sequence, which reads the part's start value
 * when its turn comes. Since 0.25 is exact in binary, elapsed times add up without rounding.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

class SequenceTest : public testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(0.25f);
    }
    Vec3 p() const { return t->localPosition(); }

    Engine engine;
    GameObject* box = GameObject::Create("box");
    Transform* t = box->transform();
};

TEST_F(SequenceTest, PartsPlayAtTheirPlaceOnTheTimeline) {
    std::vector<double> calls;
    int completed = 0;
    TweenHandle first = Tweens::LocalMoveX(t, 1, 1.0f).SetEase(Ease::Linear);
    SequenceHandle s = Tweens::NewSequence();
    s.Append(first)
        .Join(Tweens::LocalMoveY(t, 1, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { calls.push_back(Time::time()); })
        .Append(Tweens::LocalMoveZ(t, 1, 1.0f).SetEase(Ease::Linear))
        .OnComplete([&] { ++completed; });
    // x fills 0 to 1 s with y joined at its start, the pause runs to 1.5 s, the callback sits
    // there, and z ends at 2.5 s. The shorter joined part does not lengthen the timeline.
    EXPECT_FLOAT_EQ(s.length(), 2.5f);
    EXPECT_EQ(TweenManager::Current().activeCount(), 1u);  // the parts play inside it

    Frames(2);
    EXPECT_EQ(p(), (Vec3{0.5f, 1, 0}));
    EXPECT_TRUE(first.IsPlaying());
    Frames(2);
    EXPECT_EQ(p(), (Vec3{1, 1, 0}));
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_TRUE(calls.empty());
    Frames(2);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_DOUBLE_EQ(calls[0], 1.5);
    Frames(2);
    EXPECT_EQ(p(), (Vec3{1, 1, 0.5f}));
    EXPECT_TRUE(s.IsPlaying());
    Frames(2);
    EXPECT_EQ(p(), (Vec3{1, 1, 1}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(s.IsPlaying());
    Frames(4);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(completed, 1);
}

TEST_F(SequenceTest, InsertedPartsAndNestedSequencesStartFromWhereThingsAreThen) {
    std::vector<std::string> order;
    SequenceHandle inner = Tweens::NewSequence();
    inner.Append(Tweens::LocalMoveY(t, 2, 0.5f).SetEase(Ease::Linear)).AppendCallback([&] { order.push_back("inner"); });
    SequenceHandle outer = Tweens::NewSequence();
    outer.Append(Tweens::LocalMoveX(t, 2, 1.0f).SetEase(Ease::Linear))
        .Insert(1.0f, Tweens::LocalMoveX(t, 0, 1.0f).SetEase(Ease::Linear))
        .InsertCallback(0.75f, [&] { order.push_back("at 0.75"); })
        .Insert(1.0f, inner)
        .OnComplete([&] { order.push_back("outer"); });
    // Both inserts begin at 1 s: the x part ends at 2 s and inner at 1.5 s, so the later end sets
    // the length.
    EXPECT_FLOAT_EQ(outer.length(), 2.0f);
    Frames(3);
    EXPECT_EQ(order, (std::vector<std::string>{"at 0.75"}));
    // At 1.25 s the second x part is a quarter through, 2 - 0.5 = 1.5, and inner's y is half
    // through, at 1. A start value read while building would have been 0 and would have kept x at
    // 0.
    Frames(2);
    EXPECT_FLOAT_EQ(p().x, 1.5f);  // from 2, read when its turn came
    EXPECT_FLOAT_EQ(p().y, 1.0f);
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"at 0.75", "inner"}));
    Frames(2);
    EXPECT_EQ(p(), (Vec3{0, 2, 0}));
    EXPECT_EQ(order, (std::vector<std::string>{"at 0.75", "inner", "outer"}));
}

// Expected outcome of two one-second loops with a callback at the end of the parts. The backward
// Yoyo loop does not run the callback again, hence one call against two for Restart.
struct SequenceLoopCase {
    const char* name;
    Tween::LoopType type;
    float probe;  // x at 1.25 s
    float end;    // x at 2 s, when both loops are over
    int calls;
};

// SequenceTest already derives from testing::Test, so the parameter support comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class SequenceLoops : public SequenceTest, public testing::WithParamInterface<SequenceLoopCase> {};

TEST_P(SequenceLoops, ReplayTheirParts) {
    const SequenceLoopCase& c = GetParam();
    int calls = 0;
    SequenceHandle s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveX(t, 1, 1.0f).SetEase(Ease::Linear)).AppendCallback([&] { ++calls; }).SetLoops(2, c.type);
    Frames(5);
    EXPECT_FLOAT_EQ(p().x, c.probe) << c.name;
    Frames(3);
    EXPECT_FLOAT_EQ(p().x, c.end) << c.name;
    EXPECT_EQ(calls, c.calls) << c.name;
    EXPECT_FALSE(s.IsActive()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Types, SequenceLoops,
    testing::Values(SequenceLoopCase{"Restart", Tween::LoopType::Restart, 0.25f, 1.0f, 2},
                    SequenceLoopCase{"Yoyo", Tween::LoopType::Yoyo, 0.75f, 0.0f, 1}),
    [](const testing::TestParamInfo<SequenceLoopCase>& info) { return std::string(info.param.name); });

TEST_F(SequenceTest, KilledOrOrphanedSequencesStopTheirPartsSilently) {
    GameObject* other = GameObject::Create("other");
    bool called = false;
    TweenHandle part = Tweens::LocalMoveX(t, 4, 1.0f).OnComplete([&] { called = true; });
    SequenceHandle killed = Tweens::NewSequence();
    killed.Append(part).AppendCallback([&] { called = true; }).OnComplete([&] { called = true; });
    Frames(1);
    killed.Kill();
    EXPECT_FALSE(part.IsActive());

    // A part whose own target goes is dropped; the sequence dies with its own target.
    TweenHandle orphan = Tweens::LocalMoveX(other->transform(), 4, 1.0f);
    TweenHandle sibling = Tweens::LocalMoveY(t, 4, 2.0f).SetEase(Ease::Linear);
    SequenceHandle owned = Tweens::NewSequence(box);
    owned.Append(orphan).Join(sibling).AppendCallback([&] { called = true; });
    Frames(1);
    GameObject::Destroy(other);
    Frames(2);
    EXPECT_FALSE(orphan.IsActive());
    EXPECT_TRUE(owned.IsPlaying());
    // 0.75 s into the 2 s move gives 4 * 0.375 = 1.5, so losing the orphan did not disturb its
    // sibling.
    EXPECT_FLOAT_EQ(p().y, 1.5f);
    GameObject::Destroy(box);
    // These frames carry the sequence's clock to 2.25 s, past its 2 s timeline, so a callback
    // still pending would have run by now.
    Frames(6);
    EXPECT_FALSE(owned.IsActive());
    EXPECT_FALSE(sibling.IsActive());
    EXPECT_FALSE(called);
}

TEST_F(SequenceTest, RefusesPartsThatAreNotFreshOrNeverEnd) {
    LogCapture log;
    TweenHandle running = Tweens::LocalMoveX(t, 1, 1.0f);
    Frames(1);
    SequenceHandle s = Tweens::NewSequence();
    s.Append(running).Append(Tweens::LocalMoveY(t, 1, 1.0f).SetLoops(-1)).Append(Tweens::LocalMoveZ(t, 1, 0.5f));
    // The running tween and the endless one are refused and take no room on the timeline, which
    // leaves the 0.5 s z move. The chain goes on after a refusal.
    EXPECT_FLOAT_EQ(s.length(), 0.5f);
    EXPECT_EQ(log.Count("Sequence - "), 2u);
    EXPECT_TRUE(running.IsPlaying());  // left to run on its own
    Frames(2);
    // By now the sequence has played, so it takes no further parts; this refusal adds the third
    // log entry.
    s.AppendInterval(1.0f);
    EXPECT_FLOAT_EQ(s.length(), 0.5f);
    EXPECT_EQ(log.Count("Sequence - "), 3u);
}

}  // namespace
