// The road dresser, its pools and timed objects, and the race camera.
#include <map>

#include "RaceTestSupport.h"
#include "engine/road/LevelGenerator.h"
#include "game/race/DisableObject.h"
#include "game/race/EnvironmentManager.h"
#include "game/race/MainCarController.h"
#include "game/race/ObjectPooler.h"
#include "game/race/PlayerFollow.h"

using namespace race_test;

namespace {

// Fixture for the road dresser. Dresser() builds the road, the car and the pools, Ticks() advances
// the clock to a chosen dresser tick, and Active() counts what has been placed by then.
class RaceSceneryTest : public RaceTest {
protected:
    // Makes a pooler on its own object, with a factory that builds one tagged object per call. The
    // factory keeps kinds and both C strings as pointers, so string literals suit, and a map
    // passed in must outlive the last object made. The long delay matters to Active(): an object
    // that retired early would drop out of its count.
    ObjectPooler* Pool(const char* kind, int amount, std::map<engine::GameObject*, const char*>* kinds = nullptr,
                       const char* tag = "") {
        ObjectPooler* p = engine::GameObject::Create(std::string("Pool") + kind)->AddComponent<ObjectPooler>();
        p->amountToPool = amount;
        p->objectToPool = [this, kind, kinds, tag] {
            auto* o = engine::GameObject::Create(kind);
            o->SetTag(tag);
            auto* d = o->AddComponent<DisableObject>();
            d->delayToDeactivate = 100;
            if (kinds) (*kinds)[o] = kind;
            return o;
        };
        return p;
    }
    // Adds activeSelf() as 0 or 1, so an object that has been switched off again no longer counts.
    int Active(const ObjectPooler* p) const {
        int n = 0;
        for (auto* o : p->pooledList) n += o->activeSelf();
        return n;
    }
    // Builds everything in one batch, so the dresser's references are filled in before the batch
    // ends. Each pool gets the same size: 200 for plain runs, 1 to force a shortage. Ramp and
    // finish start inactive, which lets the tests read activeSelf() as "has been placed".
    void Dresser(int pool = 200) {
        Batch([&] {
            road = engine::GameObject::Create("Road")->AddComponent<engine::LevelGenerator>();
            car = engine::GameObject::Create("Car");
            road->followed = car->transform();
            env = engine::GameObject::Create("Environment")->AddComponent<EnvironmentManager>();
            env->carModel = car->transform();
            env->treePooler = Pool("Tree", pool);
            env->rockPooler = Pool("Rock", pool);
            env->boosterPooler = Pool("Booster", pool);
            env->housePooler = {Pool("HouseA", pool, nullptr, "SpotLight"), Pool("HouseB", pool)};
            env->barrelsPooler = {Pool("Barrel", pool, nullptr, "SpotLight")};
            env->speedIncreaser = engine::GameObject::Create("Ramp");
            env->endGameObject = engine::GameObject::Create("Finish");
            env->speedIncreaser->SetActive(false);
            env->endGameObject->SetActive(false);
        });
    }
    // Runs frames until the dresser has made `ticks` ticks.
    void Ticks(int ticks) {
        while (env->ticks() < ticks) engine_->Frame(kStep);
    }

    // Null until Dresser() runs, which must come before Ticks(), since that reads env in its loop
    // condition.
    engine::LevelGenerator* road = nullptr;
    engine::GameObject* car = nullptr;
    EnvironmentManager* env = nullptr;
};

// Ticks() takes a running total, not a number of further ticks, so the pairs 13/14, 23/24 and
// 47/48 stop right before and right after the tick under test.
TEST_F(RaceSceneryTest, RampAtTick14FinishAtTick48OnceAndTick24PlacesAllFive) {
    GamePlayManager* race = MakeManager();
    Dresser();
    Ticks(13);
    EXPECT_FALSE(env->speedIncreaser->activeSelf());
    Ticks(14);
    EXPECT_TRUE(env->isJumperGenerated);
    EXPECT_TRUE(env->speedIncreaser->activeSelf());
    const engine::Vec3 ramp = env->speedIncreaser->transform()->position();

    // The totals at tick 23 are the baseline, so the rise at 24 is what that one tick placed.
    // Houses are summed over both poolers because the check does not fix which of them supplies a
    // house.
    Ticks(23);
    const int trees = Active(env->treePooler), rocks = Active(env->rockPooler), boosters = Active(env->boosterPooler);
    const int barrels = Active(env->barrelsPooler[0]);
    const int houses = Active(env->housePooler[0]) + Active(env->housePooler[1]);
    Ticks(24);
    EXPECT_EQ(Active(env->treePooler), trees + 2);
    EXPECT_EQ(Active(env->rockPooler), rocks + 2);
    EXPECT_EQ(Active(env->boosterPooler), boosters + 1);
    EXPECT_EQ(Active(env->barrelsPooler[0]), barrels + 2);
    EXPECT_EQ(Active(env->housePooler[0]) + Active(env->housePooler[1]), houses + 2);

    Ticks(47);
    EXPECT_FALSE(env->endGameObject->activeSelf());
    Ticks(48);
    EXPECT_TRUE(env->endGameObject->activeSelf());
    EXPECT_EQ(race->finalEndPoint, env->endGameObject->transform()->position());
    const engine::Vec3 finish = env->endGameObject->transform()->position();
    // By tick 90 a second ramp or finish would show up as a changed position.
    Ticks(90);
    EXPECT_EQ(env->speedIncreaser->transform()->position(), ramp);
    EXPECT_EQ(env->endGameObject->transform()->position(), finish);
    // Zero means that no pool of 200 ran dry, so no count above was cut short by a shortage.
    EXPECT_EQ(env->skippedPlacements(), 0);

    // The race's end hides the ramp.
    MainCarController::OngameFinished.Invoke();
    EXPECT_FALSE(env->speedIncreaser->activeSelf());
}

TEST_F(RaceSceneryTest, HousesStandAheadOfThePathPointAndLampsFaceTheRoad) {
    Dresser();
    std::map<engine::GameObject*, bool> seen;
    for (int tick = 8; tick <= 8 * 12; tick += 8) {
        // Stops right at the tick, so that splineResult is read while it still belongs to the
        // houses just placed.
        Ticks(tick);
        const float pz = env->splineResult.position.z;
        const float px = env->splineResult.position.x;
        for (ObjectPooler* pool : env->housePooler)
            for (engine::GameObject* h : pool->pooledList) {
                // The order of the two conditions matters: seen[h] inserts an entry, so the
                // inactive test must come first to keep unplaced houses out of the final size. A
                // house already measured is skipped, since its distance holds only against the
                // path point of its own tick.
                if (!h->activeSelf() || seen[h]) continue;
                seen[h] = true;
                const engine::Vec3 p = h->transform()->position();
                // The side is judged by x against the path point. With that point at z = 100, a
                // house on the right belongs at z 160 to 229 and one on the left at 150 to 159.
                const bool right = p.x > px;
                const float ahead = p.z - pz;
                if (right) {
                    EXPECT_GE(ahead, 60);
                    EXPECT_LE(ahead, 129);
                } else {
                    EXPECT_GE(ahead, 50);
                    EXPECT_LE(ahead, 59);
                }
                // Only HouseA objects carry this tag, so HouseB is checked for distance but not
                // for rotation.
                if (h->CompareTag("SpotLight")) {
                    EXPECT_NEAR(h->transform()->eulerAngles().y, right ? 180 : 0, 1e-3);
                }
            }
    }
    // Twelve passes, at ticks 8 to 96, with two new houses each.
    EXPECT_EQ(seen.size(), 24u);
}

TEST_F(RaceSceneryTest, AnEmptyPoolSkipsThatPlacementOnly) {
    Dresser(1);
    Ticks(3);
    EXPECT_EQ(Active(env->treePooler), 1);  // one tree of the pair, then none free
    EXPECT_GT(env->skippedPlacements(), 0);
    EXPECT_EQ(Active(env->barrelsPooler[0]), 1);
}

TEST_F(RaceSceneryTest, TimedObjectsGoBackToTheirPoolUnlessTheRaceHasEnded) {
    GamePlayManager* race = MakeManager();
    engine::GameObject* tree = nullptr;
    engine::GameObject* booster = nullptr;
    Batch([&] {
        tree = engine::GameObject::Create("Tree");
        booster = engine::GameObject::Create("Booster");
        tree->AddComponent<DisableObject>()->delayToDeactivate = 1;
        booster->AddComponent<DisableObject>()->delayToDeactivate = 1;
    });
    tree->GetComponent<DisableObject>()->PlayAnim(false);
    Run(1.5);
    EXPECT_TRUE(tree->activeSelf());  // PlayAnim(false) does nothing
    // Sets a scale that differs from the expected one, so the check after PlayAnim(true) proves
    // that the call sets it.
    booster->transform()->SetLocalScale({2, 2, 2});
    booster->GetComponent<DisableObject>()->PlayAnim(true);
    EXPECT_EQ(booster->transform()->localScale(), (engine::Vec3{0.25f, 1, 0.34f}));
    tree->GetComponent<DisableObject>()->PlayAnim();
    // 1.1 seconds is 55 frames of 0.02, just past the delay of 1.
    Run(1.1);
    EXPECT_FALSE(booster->activeSelf());
    EXPECT_EQ(booster->transform()->localScale(), engine::Vec3::Zero());
    EXPECT_FALSE(tree->activeSelf());

    booster->SetActive(true);
    booster->GetComponent<DisableObject>()->PlayAnim(true);
    // Raised after PlayAnim has begun the countdown, so the flag has to count even for an object
    // already waiting.
    race->stopLevelGeneration = true;
    Run(1.1);
    EXPECT_TRUE(booster->activeSelf());  // the race ended: it stays
}

// Fixture for the race camera. The camera is a child of the rig, so pushes and jumps appear in its
// local position, apart from the rig's own travel behind the car.
class RaceCameraTest : public RaceTest {
protected:
    // The base SetUp comes first because it makes the engine that Batch uses. The rig is placed
    // before Init, and with the car at the origin the offset equals the rig's own position.
    void SetUp() override {
        RaceTest::SetUp();
        Batch([&] {
            car = engine::GameObject::Create("Car");
            rig = engine::GameObject::Create("Rig")->AddComponent<PlayerFollow>();
            rig->cameraComponent = engine::GameObject::Create("Camera", rig->transform())->transform();
            rig->cameraComponent->SetLocalPosition(PlayerFollow::kCameraRest);
        });
        rig->transform()->SetPosition({0, 5, -8});
        rig->Init(car->transform());
    }
    float CameraZ() const { return rig->cameraComponent->localPosition().z; }

    engine::GameObject* car = nullptr;
    PlayerFollow* rig = nullptr;
};

TEST_F(RaceCameraTest, FollowsAtItsOffsetAfterTheStartMove) {
    EXPECT_EQ(rig->cameraOffset, (engine::Vec3{0, 5, -8}));
    // The offset adds -8 to the car's z of 100, which gives the 92 expected below.
    car->transform()->SetPosition({0, 0, 100});
    Run(1.2);
    EXPECT_GT(rig->transition, 1);
    EXPECT_NEAR(rig->transform()->position().z, 92, 1e-3);
}

TEST_F(RaceCameraTest, PushBackKilledAndRestartedJumpNotCutNothingAfterFinish) {
    Run(1.2);
    MainCarController::OnCarTouchesSpeedMultiplier.Invoke();
    Run(0.3);
    const float mid = CameraZ();
    EXPECT_LT(mid, -10);
    EXPECT_GT(mid, -12.5f);
    MainCarController::OnCarTouchesSpeedMultiplier.Invoke();
    Run(0.76);
    EXPECT_NEAR(CameraZ(), -12.5f, 0.05f);  // the second push ran its whole way from where the first stopped
    Run(0.6);
    EXPECT_NEAR(CameraZ(), -10, 1e-3);

    MainCarController::OnCarTouchesJumpObject.Invoke();
    Run(0.4);
    MainCarController::OnCarTouchesSpeedMultiplier.Invoke();  // does not stop the jump move
    // The jump has now run for about 1.65 seconds in all, counting the 0.4 before the push.
    Run(1.25);
    EXPECT_NEAR(rig->cameraComponent->localPosition().y, 4.29f, 0.05f);

    Run(3);
    MainCarController::OngameFinished.Invoke();
    Run(1.1);
    EXPECT_NEAR(rig->cameraComponent->localPosition().y, 1.8f, 1e-3);
    // Camera and rig are kept separately because they move for different reasons: the camera
    // through pushes and jumps, the rig by following the car. After the finish neither may react.
    const engine::Vec3 held = rig->cameraComponent->localPosition();
    const engine::Vec3 rigAt = rig->transform()->position();
    MainCarController::OnCarTouchesSpeedMultiplier.Invoke();
    MainCarController::OnCarTouchesJumpObject.Invoke();
    car->transform()->SetPosition({0, 0, 50});
    Run(1);
    EXPECT_EQ(rig->cameraComponent->localPosition(), held);
    EXPECT_EQ(rig->transform()->position(), rigAt);
}

}  // namespace
