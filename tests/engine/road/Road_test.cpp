/*
 * Drives a generated road and the runners on it through real engine frames and checks where things
 * end up. A generator lays segments end to end and maps a distance, a fraction or a point in space
 * to a place on the path; runners keep a distance of their own and are placed from it. Most
 * numbers follow from the default road of 15 segments of 50.5 units, 757.5 in all, running
 * straight along z. Objects are made after the engine, and a road exists only after a first frame
 * or a direct Build call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/road/LevelGenerator.h"
#include "engine/road/LevelSegment.h"
#include "engine/road/RoadPath.h"
#include "engine/road/Runner.h"

using namespace engine;

namespace {

class RoadTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetStderrEnabled(false); }
    // Static, so that a lambda without captures can call it; the interpolation test needs that.
    static LevelGenerator* MakeGeneratorIn() { return GameObject::Create("Level")->AddComponent<LevelGenerator>(); }
    LevelGenerator* MakeGenerator(Transform* followed = nullptr) {
        auto* g = GameObject::Create("Level")->AddComponent<LevelGenerator>();
        g->followed = followed;
        return g;
    }
};

// Counts its steps and remembers where the object stood when the hook ran.
class ProbeRunner : public Runner {
public:
    int starts = 0, steps = 0;
    Vec3 placedAtHook;
    using Runner::StartFollow;
    // Only starts without arguments are counted here. The using line keeps the base overload that
    // takes a segment and a fraction visible, since this override would otherwise hide it, and
    // calls to that one leave the counter alone.
    void StartFollow() override {
        ++starts;
        Runner::StartFollow();
    }

protected:
    void OnFollowStep() override {
        ++steps;
        placedAtHook = transform()->position();
    }
};

TEST_F(RoadTest, FirstRoadIsReadyOnTheFirstFrameAndMeasuresFractions) {
    Engine engine;
    LevelGenerator* g = MakeGenerator();
    EXPECT_EQ(LevelGenerator::instance, g);
    EXPECT_FALSE(g->ready());
    engine.Frame(0.02f);
    ASSERT_TRUE(g->ready());
    const RoadPath& path = g->path();
    EXPECT_EQ(path.segmentCount(), 15);
    EXPECT_DOUBLE_EQ(path.startDistance(), 0);
    EXPECT_DOUBLE_EQ(path.endDistance(), 757.5);
    EXPECT_DOUBLE_EQ(path.referenceLength, 757.5);
    for (int i = 0; i + 1 < path.segmentCount(); ++i)
        EXPECT_DOUBLE_EQ(path.segment(i)->endDistance(), path.segment(i + 1)->startDistance()) << "no gap after " << i;

    PathSample s;
    // Half of 757.5 is 378.75, which lies in segment 7, covering 353.5 to 404.
    g->Evaluate(0.5, s);
    EXPECT_NEAR(s.position.z, 378.75f, 1e-3f);
    EXPECT_NEAR(s.position.x, 0, 1e-6f);
    EXPECT_NEAR(s.direction.z, 1, 1e-6f);
    EXPECT_NEAR(s.right.x, 1, 1e-6f);
    EXPECT_NEAR(s.up.y, 1, 1e-6f);
    EXPECT_DOUBLE_EQ(s.percent, 0.5);
    EXPECT_EQ(s.segment, path.segment(7));
    // Outside the road that exists, the ends hold.
    g->Evaluate(-0.2, s);
    EXPECT_DOUBLE_EQ(s.distance, 0);
    g->Evaluate(3, s);
    EXPECT_DOUBLE_EQ(s.distance, 757.5);

    // A frame runs between the destroy call and the check, so the test doesn't ask for the
    // instance to be cleared at once.
    GameObject::Destroy(g->gameObject());
    engine.Frame(0.02f);
    EXPECT_EQ(LevelGenerator::instance, nullptr);
}

TEST_F(RoadTest, OpponentGridFractionsLandAtTheirStartPositions) {
    // Grid place: start fraction and start z of the opponent grid.
    const double fraction[14] = {0.00424, 0.0158, 0.024,   0.00997, 0.02375, 0.0289,  0.0352,
                                 0.033,   0.0394, 0.04402, 0.04662, 0.05617, 0.06428, 0.0732};
    // Fraction times 757.5 should come within 1 unit of these: the first gives 3.21, while the
    // third gives 18.18 against 18.84, which is why the tolerance is that wide.
    const float z[14] = {3.21f, 12, 18.84f, 7.54f, 17.96f, 21.87f, 26.64f, 24.5f, 29.82f, 33.28f, 35.25f, 42.47f, 48.6f, 55.4f};
    Engine engine;
    MakeGenerator();
    std::vector<ProbeRunner*> runners;
    for (int i = 0; i < 14; ++i) {
        auto* r = GameObject::Create("Opponent")->AddComponent<ProbeRunner>();
        r->startPosition = fraction[i];
        r->followSpeed = 50;
        r->follow = false;  // placed, not moving
        runners.push_back(r);
    }
    for (int f = 0; f < 3; ++f) engine.Frame(0.02f);
    for (int i = 0; i < 14; ++i) {
        // Following is switched off, yet the runner still starts once and takes its place on the
        // grid.
        EXPECT_EQ(runners[static_cast<size_t>(i)]->starts, 1) << "place " << i;
        EXPECT_NEAR(runners[static_cast<size_t>(i)]->transform()->position().z, z[i], 1.0f) << "place " << i;
        EXPECT_NEAR(runners[static_cast<size_t>(i)]->percent(), fraction[i], 1e-9) << "place " << i;
    }
}

TEST_F(RoadTest, ProjectionFindsTheNearestPointBesideBeforeAndBeyond) {
    Engine engine;
    LevelGenerator* g = MakeGenerator();
    // Building directly makes the road available without running a frame.
    g->Build();
    struct Case {
        const char* name;
        Vec3 point;
        float z;
        double distance;
    };
    // The road lies at x = 0 and y = 0, so only z and the distance vary. 606 is 12 times 50.5,
    // exactly the joint between two segments, and points past either end are held at that end.
    const Case cases[] = {
        {"beside", {5, 2, 100}, 100, 100},
        {"on the road", {0, 0, 606}, 606, 606},
        {"before the start", {0, 0, -100}, 0, 0},
        {"before and beside", {-8, 0, -3}, 0, 0},
        {"beyond the end", {3, 0, 5000}, 757.5f, 757.5},
    };
    for (const Case& c : cases) {
        PathSample s;
        g->Project(c.point, s);
        EXPECT_NEAR(s.position.x, 0, 1e-5f) << c.name;
        EXPECT_NEAR(s.position.y, 0, 1e-5f) << c.name;
        EXPECT_NEAR(s.position.z, c.z, 1e-3f) << c.name;
        EXPECT_NEAR(s.distance, c.distance, 1e-3) << c.name;
        EXPECT_NEAR(s.percent, c.distance / 757.5, 1e-6) << c.name;
        ASSERT_NE(s.segment, nullptr) << c.name;
    }
}

TEST_F(RoadTest, ProjectionOnABendingRoadIsTheNearestPoint) {
    Engine engine;
    LevelGenerator* g = MakeGenerator();
    // With a curved centre line the points per segment matter, because the road is a chain of
    // straight pieces between them. The search below walks that same chain and not the ideal sine
    // curve.
    g->pointsPerSegment = 9;
    g->centreLine = [](double d) {
        return Vec3{static_cast<float>(20 * std::sin(d / 80)), 0, static_cast<float>(d)};
    };
    g->Build();
    const Vec3 probes[] = {{30, 0, 120}, {-25, 4, 260}, {0, 0, 400}, {12, -3, 9}};
    for (Vec3 p : probes) {
        PathSample s;
        g->Project(p, s);
        // No point of the polyline, walked finely, is nearer.
        float nearest = 1e30f;
        PathSample walk;
        // Steps of 0.05 leave the walk within about 0.03 units of the true nearest point along the
        // road. The probes stand far enough off that this shifts the measured distance by much
        // less than the 1e-3 allowed.
        for (double d = 0; d <= 757.5; d += 0.05) {
            g->path().EvaluateDistance(d, walk);
            nearest = std::min(nearest, Vec3::Distance(walk.position, p));
        }
        EXPECT_NEAR(Vec3::Distance(s.position, p), nearest, 1e-3f);
        PathSample again;
        g->path().EvaluateDistance(s.distance, again);
        EXPECT_NEAR(Vec3::Distance(again.position, s.position), 0, 1e-3f) << "the distance names the same point";
    }
}

TEST_F(RoadTest, RoadGrowsAheadAndRetiresBehindFromItsPool) {
    Engine engine;
    GameObject* car = GameObject::Create("Car");
    LevelGenerator* g = MakeGenerator(car->transform());
    engine.Frame(0.02f);
    // Taken once the first road is built, so growth during the drive would show up at the end.
    const int pool = g->poolSize();
    // Holds the distinct segment objects met on the way. Their number staying within the pool size
    // shows that the road reuses objects as it moves on.
    std::vector<const LevelSegment*> seen;
    for (int f = 0; f < 2000; ++f) {
        car->transform()->SetPosition({1.5f, 0, f * 2.0f});
        engine.Frame(0.02f);
        const RoadPath& path = g->path();
        // The road must reach a full 757.5 units ahead of the car after each frame, though the car
        // moves 2 units a frame and gets nearly 4000 units away from the start.
        ASSERT_GE(path.endDistance(), f * 2.0 + 757.5 - 1e-6) << "frame " << f;
        // The lower bound says the car is never before the start of the oldest segment: at frame 0
        // that segment ends at 50.5, giving exactly -50.5. The upper bound keeps at most two
        // segment lengths of road beyond that end.
        ASSERT_GE(f * 2.0 - path.segment(0)->endDistance(), -50.5 - 1e-6);
        ASSERT_LE(f * 2.0 - path.segment(0)->endDistance(), 101 + 1e-6) << "kept at most keepBehind";
        for (int i = 0; i + 1 < path.segmentCount(); ++i)
            ASSERT_DOUBLE_EQ(path.segment(i)->endDistance(), path.segment(i + 1)->startDistance());
        for (int i = 0; i < path.segmentCount(); ++i) {
            ASSERT_TRUE(path.segment(i)->gameObject()->activeSelf());
            if (std::find(seen.begin(), seen.end(), path.segment(i)) == seen.end()) seen.push_back(path.segment(i));
        }
    }
    EXPECT_EQ(g->poolSize(), pool) << "the pool never grows";
    EXPECT_LE(static_cast<int>(seen.size()), pool);
    EXPECT_GT(g->path().segment(0)->placement(), 1) << "segments come round again";
    // The index counts segments from the start of the road and goes on rising when an object is
    // reused. Adding 0.5 rounds the quotient: a start at 3888.5 gives index 77.
    EXPECT_EQ(g->path().segment(0)->index(), static_cast<long long>(g->path().segment(0)->startDistance() / 50.5 + 0.5));
}

TEST_F(RoadTest, RunnerFollowsAtItsSpeedWithItsOffsetAndCallsItsHookAfterPlacing) {
    Engine engine;
    MakeGenerator();
    auto* r = GameObject::Create("Car")->AddComponent<ProbeRunner>();
    // The start is a fraction of the reference length, so this one means distance 100.
    r->startPosition = 100 / 757.5;
    r->followSpeed = 60;
    r->motion.offset = {2, 0.5f};
    engine.Frame(0.02f);  // Start
    engine.Frame(0.02f);  // first step: begins at the start position
    ASSERT_EQ(r->starts, 1);
    // The frame that begins the run places the runner without advancing it or calling the hook.
    EXPECT_EQ(r->steps, 0);
    EXPECT_NEAR(r->transform()->position().z, 100, 1e-3f);
    for (int i = 0; i < 50; ++i) engine.Frame(0.02f);  // one second of steps
    EXPECT_EQ(r->steps, 50);
    // 50 steps of 0.02 s at 60 units a second add 60 to the start at 100.
    EXPECT_NEAR(r->distance(), 160, 1e-3);
    const Vec3 p = r->transform()->position();
    EXPECT_NEAR(p.x, 2, 1e-5f);
    EXPECT_NEAR(p.y, 0.5f, 1e-5f);
    EXPECT_NEAR(p.z, 160, 1e-3f);
    EXPECT_EQ(r->placedAtHook, p) << "the hook runs after the placement";
    EXPECT_EQ(r->segment(), LevelGenerator::instance->path().SegmentAt(160));

    // Frames of another length change nothing: the runner goes by the physics step.
    for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 30);
    // 30 frames of 1/30 s make one more second, so 60 more units. Frames and physics steps don't
    // line up, hence the slack of one step, 0.02 * 60 = 1.2 units.
    EXPECT_NEAR(r->distance(), 220, 0.02 * 60 + 1e-3);

    // Switch off: no movement and no hook.
    r->follow = false;
    const int steps = r->steps;
    const double d = r->distance();
    for (int i = 0; i < 10; ++i) engine.Frame(0.02f);
    EXPECT_EQ(r->steps, steps);
    EXPECT_DOUBLE_EQ(r->distance(), d);

    // A placement with other settings, as a controller's hook does.
    MotionSettings lane;
    lane.offset = {-3, 0};
    // The settings passed in decide the placement, not the runner's own motion: x goes from 2 to
    // -3.
    r->ApplyMotion(r->result(), lane);
    EXPECT_NEAR(r->transform()->position().x, -3, 1e-5f);
}

TEST_F(RoadTest, RunnerStartedAtASegmentStaysOnItAndFrameModeStepsPerFrame) {
    Engine engine;
    LevelGenerator* g = MakeGenerator();
    // The segment is fetched before any frame has run, so the road has to be built by hand.
    g->Build();
    auto* r = GameObject::Create("Car")->AddComponent<ProbeRunner>();
    r->stepMode = Runner::StepMode::Frame;
    r->followSpeed = 30;
    LevelSegment* third = g->path().segment(2);
    // The fraction is of the whole road and not of the segment: 0.9 means 681.75, which is held at
    // the segment's end, 151.5. A fraction of 0 is held at its start, 101.
    r->StartFollow(third, 0.9);  // far beyond the third segment: kept at its end
    EXPECT_TRUE(r->begun());
    EXPECT_DOUBLE_EQ(r->distance(), third->endDistance());
    r->StartFollow(third, 0.0);
    EXPECT_DOUBLE_EQ(r->distance(), third->startDistance());
    engine.Frame(0.1f);  // Start, then the first frame's step
    engine.Frame(0.1f);
    EXPECT_EQ(r->starts, 0) << "already following: the runner does not start itself again";
    // Two frames of 0.1 s at 30 units a second move it 6 units, from 101 to 107.
    EXPECT_NEAR(r->distance(), third->startDistance() + 6, 1e-4);
}

TEST_F(RoadTest, InterpolatedRunnerGlidesBetweenStepsAndStepsFromItsRealPose) {
    // 60 units a second shown at 60 frames a second over 50 physics steps a second.
    auto frameMoves = [](bool interpolate, double* stoppedAt, float* shownAtStop) {
        // A fresh engine for each call, so the plain and the interpolated run start from the same
        // state.
        Engine engine;
        MakeGeneratorIn();
        auto* r = GameObject::Create("Car")->AddComponent<ProbeRunner>();
        r->followSpeed = 60;
        r->interpolate = interpolate;
        // These frames get the runner past its start, so that the moves measured below belong to
        // steady driving.
        for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60);
        std::vector<float> moves;
        float z = r->transform()->position().z;
        for (int i = 0; i < 120; ++i) {
            engine.Frame(1.0f / 60);
            moves.push_back(r->transform()->position().z - z);
            z = r->transform()->position().z;
            // In its hook the runner always stands on its real pose.
            EXPECT_NEAR(r->placedAtHook.z, r->distance(), 1e-3);
        }
        // One frame after following stops, the shown position must have caught up with the real
        // distance instead of staying between two steps.
        r->follow = false;
        engine.Frame(1.0f / 60);
        *stoppedAt = r->distance();
        *shownAtStop = r->transform()->position().z;
        return moves;
    };
    double stopped = 0;
    float shown = 0;
    const std::vector<float> plain = frameMoves(false, &stopped, &shown);
    // A step moves 60 * 0.02 = 1.2 units. Six frames last 0.1 s, which holds only five steps, so
    // about one frame in six shows no movement.
    EXPECT_NEAR(*std::min_element(plain.begin(), plain.end()), 0, 1e-4f) << "some frames stand still";
    EXPECT_NEAR(*std::max_element(plain.begin(), plain.end()), 1.2f, 1e-3f) << "the others a whole step";
    const std::vector<float> smooth = frameMoves(true, &stopped, &shown);
    // Interpolated, the same speed is spread evenly: 60 / 60 = 1 unit a frame.
    for (float m : smooth) EXPECT_NEAR(m, 1.0f, 0.05f);
    // Both values come from the interpolated run, which overwrote those of the plain one.
    EXPECT_NEAR(shown, stopped, 1e-3) << "stopped, it is shown where it really is";
}

TEST_F(RoadTest, RunnersOffEitherEndOfTheRoadKeepTheirOwnPace) {
    // The followed car runs at 80; one opponent at 45 falls far behind the retired road, another
    // at 200 runs past its front.
    Engine engine;
    GameObject* player = GameObject::Create("Player");
    LevelGenerator* g = MakeGenerator(player->transform());
    auto* slow = GameObject::Create("Slow")->AddComponent<ProbeRunner>();
    slow->followSpeed = 45;
    auto* fast = GameObject::Create("Fast")->AddComponent<ProbeRunner>();
    fast->followSpeed = 200;
    engine.Frame(0.02f);
    engine.Frame(0.02f);  // both begin at 0
    for (int i = 1; i <= 500; ++i) {  // 10 s
        // 1.6 units a frame, so after 10 s the player is at 800, the slow runner at 450 and the
        // fast one at 2000.
        player->transform()->SetPosition({0, 0, 80 * 0.02f * i});
        engine.Frame(0.02f);
        // The allowance grows with the step count because rounding errors add up in the distance.
        ASSERT_NEAR(slow->distance(), 45 * 0.02 * i, 1e-6 * i);
        ASSERT_NEAR(slow->transform()->position().z, slow->distance(), 1e-2);
        ASSERT_NEAR(fast->transform()->position().z, fast->distance(), 1e-2);
    }
    EXPECT_LT(slow->distance(), g->path().startDistance() - 200) << "well behind the road that is left";
    EXPECT_GT(fast->distance(), g->path().endDistance() + 200) << "well past its front";
    // Behind the remaining road the runner reports the first segment, although its distance lies
    // before that segment's start.
    EXPECT_EQ(slow->segment(), g->path().segment(0));
    // The fraction is measured against the fixed 757.5 and not against the road that exists now,
    // so it doesn't jump as segments are retired: 450 gives about 0.594.
    EXPECT_NEAR(slow->percent(), slow->distance() / 757.5, 1e-9);
}

TEST_F(RoadTest, CustomPathsAreLanesAcrossTheirSegment) {
    Engine engine;
    LevelGenerator* g = MakeGenerator();
    // The callback must be set before the build, as it gives the new segments their lanes. A lane
    // with one offset keeps it for the whole segment; one with two blends from the first to the
    // second.
    g->onSegmentCreated = [](LevelSegment& s) {
        s.customPaths.resize(2);
        s.customPaths[0].offsets = {Vec2{-3, 0}};
        s.customPaths[1].offsets = {Vec2{2, 0}, Vec2{4, 1}};
    };
    g->Build();
    LevelSegment* s = g->path().segment(1);  // 50.5 .. 101
    PathSample out;
    // The lane takes a fraction of the whole road, so 60 / 757.5 is distance 60, inside this
    // segment.
    s->EvaluateCustomPath(0, 60 / 757.5, out);
    EXPECT_NEAR(out.position.x, -3, 1e-5f);
    EXPECT_NEAR(out.position.z, 60, 1e-3f);
    // Halfway along the segment the second lane is halfway from (2, 0) to (4, 1).
    s->EvaluateCustomPath(1, (50.5 + 25.25) / 757.5, out);
    // Halfway, x is 2 + 0.5 * (4 - 2) = 3 and y is 0.5.
    EXPECT_NEAR(out.position.x, 3, 1e-4f);
    EXPECT_NEAR(out.position.y, 0.5f, 1e-4f);
    // Outside the segment, kept on it.
    s->EvaluateCustomPath(1, 0.9, out);
    // 0.9 would be distance 681.75; it is held at the segment's end, 101, where the lane has
    // reached its last offset.
    EXPECT_NEAR(out.position.z, 101, 1e-3f);
    EXPECT_NEAR(out.position.x, 4, 1e-4f);
}

}  // namespace
