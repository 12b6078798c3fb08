// The player's car, the opponents and the opponent field on a real generated road.
#include <cmath>
#include <limits>
#include <set>

#include "RaceTestSupport.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/road/LevelGenerator.h"
#include "engine/road/LevelSegment.h"
#include "engine/scene3d/TextLabel3D.h"
#include "game/race/AiCarController.h"
#include "game/race/AiCarsManager.h"
#include "game/race/MainCarController.h"
#include "game/race/RaceGrid.h"
#include "game/race/SpeedData.h"

using namespace race_test;

namespace {

// Provides a built road with the player's car on it. Tests mostly call the car's steering step and
// its trigger and collision handlers directly with objects made by the helpers, and use Run only
// where timers, tweens or road following have to advance.
class RaceCarsTest : public RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        // The car's model is assigned inside the batch together with its creation, so it is in
        // place when the batch ends and the components start.
        Batch([&] {
            road = engine::GameObject::Create("Road")->AddComponent<engine::LevelGenerator>();
            car = engine::GameObject::Create("PlayerCar")->AddComponent<MainCarController>();
            body = engine::GameObject::Create("Body", car->transform());
            car->carModel = body->transform();
        });
        road->followed = car->transform();
        road->Build();
    }

    // A collider object tagged `tag`, as the road dresser places them.
    engine::Collider* Tagged(const char* tag, bool trigger = true) {
        engine::Collider* c = nullptr;
        Batch([&] {
            auto* o = engine::GameObject::Create(tag);
            o->SetTag(tag);
            c = o->AddComponent<engine::BoxCollider>();
            c->isTrigger = trigger;
        });
        return c;
    }
    // The root carries the tag AiCar and its first child is a trigger tagged AI. Tests reach that
    // trigger through GetChild(0), so it must stay the first child. Following is off, so the
    // opponent stays where it is until a test turns it on.
    AiCarController* Opponent(const char* name = "Opponent") {
        AiCarController* ai = nullptr;
        Batch([&] {
            auto* o = engine::GameObject::Create(name);
            o->SetTag("AiCar");
            ai = o->AddComponent<AiCarController>();
            ai->follow = false;
            auto* zone = engine::GameObject::Create("Zone", o->transform());
            zone->SetTag("AI");
            zone->AddComponent<engine::BoxCollider>()->isTrigger = true;
        });
        return ai;
    }
    // Fills a collision by hand, so that a hit can be delivered through OnCollisionEnter at a
    // chosen moment without the physics making contact.
    engine::Collision HitBy(AiCarController* ai) {
        engine::Collision c;
        c.gameObject = ai->gameObject();
        c.transform = ai->transform();
        c.collider = ai->gameObject()->GetComponent<engine::Collider>();
        return c;
    }
    // A car racing at its base speed 60, under control.
    void Racing() {
        // speed is what the car drives now, while playerLocalTempSpeed is the base that boosters
        // and ramps multiply and that a booster returns to.
        car->speed = 60;
        car->playerLocalTempSpeed = 60;
        car->canUserControllCar = true;
    }

    engine::LevelGenerator* road = nullptr;
    MainCarController* car = nullptr;
    // Hides the object of the same name that the base fixture offers; here it is the child that
    // serves as the car's model.
    engine::GameObject* body = nullptr;
};

TEST_F(RaceCarsTest, SteeringReachesTheEdgeIn053SecondsAndTheBodyTurnsBackThere) {
    Racing();
    // 53 steps of 0.01 s at full deflection cover 5.3 units, which is 10 units per second; the 20
    // steps after them are held at the edge.
    for (int i = 0; i < 53; ++i) car->SteeringStep(true, 1, 0.01f);
    EXPECT_NEAR(car->finalXValue, 5.3f, 1e-3);
    EXPECT_NEAR(car->transform()->position().x, 5.3f, 1e-3);
    for (int i = 0; i < 20; ++i) car->SteeringStep(true, 1, 0.01f);
    EXPECT_FLOAT_EQ(car->finalXValue, 5.3f);
    EXPECT_EQ(car->rotationZ, 0);  // beyond the edge the body straightens
    // Released: the car stays where it was steered to.
    for (int i = 0; i < 20; ++i) car->SteeringStep(false, 0, 0.01f);
    EXPECT_FLOAT_EQ(car->finalXValue, 5.3f);
}

TEST_F(RaceCarsTest, YawLimitIs8UpToHalfDeflectionAnd17Beyond) {
    struct Case {
        float x;
        float limit;
    };
    for (Case c : {Case{0.5f, 8}, Case{0.51f, 17}, Case{-1, 17}}) {
        Racing();
        // Yaw and sideways speed start from zero for each case, and 0.3 s is enough to reach the
        // limit. Comparing the absolute value lets the case to the left share the expected 17.
        car->rotationZ = 0;
        car->movingSpeedX = 0;
        for (int i = 0; i < 30; ++i) car->SteeringStep(true, c.x, 0.01f);
        EXPECT_FLOAT_EQ(std::fabs(car->rotationZ), c.limit) << c.x;
    }
}

TEST_F(RaceCarsTest, BoosterAndRampSpeeds) {
    Run(0.1);  // the car starts following at its base speed
    ASSERT_TRUE(car->begun());
    ASSERT_FLOAT_EQ(car->playerLocalTempSpeed, 60);
    car->OnTriggerEnter(Tagged("SpeedMultiplier"));
    // 60 * 1.3; the speed falls back to the base between 1.4 and 1.6 s after the trigger.
    EXPECT_FLOAT_EQ(car->speed, 78);
    Run(1.4);
    EXPECT_FLOAT_EQ(car->speed, 78);
    Run(0.2);
    EXPECT_FLOAT_EQ(car->speed, 60);
    EXPECT_FLOAT_EQ(car->followSpeed, 60);

    car->OnTriggerEnter(Tagged("JumpHolder"));
    // 60 * 1.4. Unlike a booster, a ramp starts no timer that restores the base speed.
    EXPECT_FLOAT_EQ(car->speed, 84);
    EXPECT_TRUE(car->isCarJumping);
    Run(2);
    EXPECT_FLOAT_EQ(car->speed, 84);  // no reset after a ramp
    car->OnTriggerEnter(Tagged("SpeedMultiplier"));
    // Taken from the base of 60 and not from the current 84, so boosts replace each other and do
    // not pile up. This booster's timer then also ends the ramp's speed.
    EXPECT_FLOAT_EQ(car->speed, 78);
    Run(1.6);
    EXPECT_FLOAT_EQ(car->speed, 60);
    Run(0.4);
    EXPECT_FALSE(car->isCarJumping);  // the jump's last tween ended at 3.3 s
    EXPECT_NEAR(body->transform()->localPosition().y, 0, 1e-4);
}

TEST_F(RaceCarsTest, PayoutsByLevelModelAndTutorial) {
    struct Case {
        int level, model;
        bool tutorial;
        int64_t coins;
    };
    // The rows fit level * m * (200 + 10 * level), where m is (model + 1) / 4 in whole numbers and
    // at least 1. For level 3 and model 39 that is 3 * 10 * 230 = 6900. In the tutorial race m is
    // 1 whatever the model.
    const Case cases[] = {
        {1, 20, true, 210},           // tutorial race: multiplier 1
        {5, 10, false, 2500},         // m = 11 / 4 = 2
        {5, 2, false, 5 * 1 * 250},   // m = 0 becomes 1
        {3, 39, false, 3 * 10 * 230}, // m = 10
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainCarController::KnockOutPayout(c.level, c.model, c.tutorial), c.coins) << c.level << " " << c.model;
    // The largest level would push the product far past 64 bits, so the payout stops at the limit.
    EXPECT_EQ(MainCarController::PickupPayout(3), 450);
    EXPECT_EQ(MainCarController::KnockOutPayout(std::numeric_limits<int>::max(), 39, false),
              std::numeric_limits<int64_t>::max());
}

TEST_F(RaceCarsTest, EachOpponentImprovesTheRankOnceAndAKnockOutPaysOnce) {
    GamePlayManager* race = MakeManager();
    Run(0.1);
    Racing();
    // Last place: the fourteen opponents and the player.
    car->playerRank = 15;
    AiCarController* passed = Opponent("Passed");
    AiCarController* hit = Opponent("Hit");
    Run(0.1);
    // Passing improves the rank from 15 to 14. The hit that follows still counts as a knock-out
    // and pays, but leaves the rank alone.
    car->OnTriggerEnter(passed->transform()->GetChild(0)->gameObject()->GetComponent<engine::Collider>());
    car->OnCollisionEnter(HitBy(passed));  // passed, then hit: no second count
    EXPECT_EQ(car->playerRank, 14);
    // The other order: the hit itself improves the rank to 13, and neither passing the same car
    // afterwards nor hitting it again changes anything.
    car->OnCollisionEnter(HitBy(hit));
    car->OnTriggerEnter(hit->transform()->GetChild(0)->gameObject()->GetComponent<engine::Collider>());
    car->OnCollisionEnter(HitBy(hit));  // knocked out already: nothing
    EXPECT_EQ(car->playerRank, 13);
    EXPECT_TRUE(hit->isColliderWithPlayerCar);
    EXPECT_FALSE(hit->follow);
    EXPECT_EQ(race->aiCarsTouchedCount, 2);
    // Two payouts of 210, although three collisions were delivered.
    EXPECT_EQ(race->ingameGeneratedCash, 2 * MainCarController::KnockOutPayout(1, 0, false));
    EXPECT_EQ(race->playerRankText->text(), "13");
}

TEST_F(RaceCarsTest, FinishPoseAndNothingPaysAfterTheLine) {
    GamePlayManager* race = MakeManager();
    Run(0.1);
    Racing();
    // An offset to one side, which the finish pose has to cancel: the body ends at local x = -0.5,
    // bringing the model back to the middle.
    car->carModule.offset = {0.5f, 0};
    car->OnTriggerEnter(Tagged("LevelFinished"));
    EXPECT_FALSE(car->canUserControllCar);
    EXPECT_FALSE(car->follow);
    Run(0.5);
    const engine::Vec3 p = body->transform()->localPosition();
    EXPECT_NEAR(p.x, -0.5f, 1e-4);
    EXPECT_NEAR(p.z, 10, 1e-4);
    // The body is turned by -75 degrees, and the angle reads back in the range 0 to 360 as 285.
    EXPECT_NEAR(body->transform()->localEulerAngles().y, 360 - 75, 1e-2);
    ASSERT_EQ(race->reachedCars.size(), 1u);
    EXPECT_EQ(race->reachedCars[0], "Player");
    EXPECT_TRUE(race->stopLevelGeneration);
    // Both triggers arrive after the finish: the purse stays empty and the player is not listed a
    // second time.
    car->OnTriggerEnter(Tagged("SpeedMultiplier"));
    car->OnTriggerEnter(Tagged("LevelFinished"));
    EXPECT_EQ(race->ingameGeneratedCash, 0);
    EXPECT_EQ(race->reachedCars.size(), 1u);
}

TEST_F(RaceCarsTest, OpponentLanesClampBlendAndSpread) {
    AiCarController* ai = Opponent();
    ai->laneCount = 7;
    ai->width = 10;
    // Lanes count from 1, so 0 is raised to 1 and 10 is lowered to 7, the lane count.
    ai->SetLane(0);
    EXPECT_EQ(ai->lane(), 1);
    ai->SetLane(7 + 3);
    EXPECT_EQ(ai->lane(), 7);

    // A car following in lane 2 switched to lane 7 gets there in 1 / laneSwitchSpeed = 0.2 s.
    ai->startLane = 2;
    // startLane takes effect when following begins, so it is set before this.
    ai->follow = true;
    ai->speed = 50;
    Run(0.2);
    ASSERT_TRUE(ai->begun());
    Run(0.4);
    EXPECT_FLOAT_EQ(ai->laneValue, 2);
    ai->SetLane(7);
    // A switch starts its blend at 0 from the current laneValue, so the car does not jump
    // sideways.
    EXPECT_FLOAT_EQ(ai->laneBlend, 0);
    Run(0.1);
    const float halfway = ai->laneValue;
    EXPECT_GT(halfway, 2);
    EXPECT_LT(halfway, 7);
    ai->SetLane(1);  // changed mid-switch: continues from where it is
    EXPECT_NEAR(ai->laneValue, halfway, 1e-5);
    // The new switch takes its full 0.2 s again, counted from the second SetLane, however far the
    // first one had got.
    Run(0.22);
    EXPECT_FLOAT_EQ(ai->laneValue, 1);

    // Lane positions across the band (width 10): 6 lanes at -5, -3, ... 5; 7 lanes at -5 .. 5 by 1.67.
    struct Case {
        int lanes, lane;
        float x;
    };
    // Lane n of N lies at -5 + (n - 1) * 10 / (N - 1): lane 3 of 6 is -5 + 2 * 2 = -1, and lane 6
    // of 7 is -5 + 5 * 1.667 = 3.333.
    for (Case c : {Case{6, 1, -5}, Case{6, 3, -1}, Case{6, 6, 5}, Case{7, 4, 0}, Case{7, 6, 3.333f}}) {
        ai->laneCount = c.lanes;
        ai->SetLane(c.lane);
        // Longer than the 0.2 s a switch takes, so the car has settled before it is measured.
        Run(0.3);
        const float offset = ai->transform()->position().x - road->path().segment(0)->points()[0].x;
        EXPECT_NEAR(offset, c.x, 1e-3) << c.lanes << "/" << c.lane;
    }
}

TEST_F(RaceCarsTest, OpponentStartBurstThenSweepFromEdgeToEdge) {
    AiCarController* ai = Opponent();
    ai->laneCount = 6;
    ai->startLane = 2;
    ai->canSwithcLanes = true;
    ai->carIndex = 3;
    ai->speed = 50;
    ai->follow = true;
    Run(0.1);
    EXPECT_FLOAT_EQ(ai->speed, 80);  // 50 + 3 * 10
    // tempSpeed keeps the ordinary speed during the burst, and the car returns to it.
    EXPECT_FLOAT_EQ(ai->tempSpeed, 50);
    Run(3.5);
    EXPECT_EQ(ai->lane(), 2);  // no sweep during the burst
    // The burst is over by 4.2 s. Only then does the sweep begin, first to lane 6 and, 1.3 s
    // later, already back towards lane 1.
    Run(0.6);
    EXPECT_FLOAT_EQ(ai->speed, 50);
    EXPECT_EQ(ai->lane(), 6);  // towards the last lane first
    Run(1.3);
    EXPECT_EQ(ai->lane(), 1);
}

TEST_F(RaceCarsTest, FieldSpawnsTheGridAndSpeedsFollowTheModel) {
    AiCarsManager* field = nullptr;
    std::vector<int> made;
    Batch([&] {
        field = engine::GameObject::Create("AiCarsManager")->AddComponent<AiCarsManager>();
        for (int b = 0; b < race_grid::kBodies; ++b)
            field->aiCarObjects.push_back([b, &made] {
                made.push_back(b);
                auto* o = engine::GameObject::Create("Body" + std::to_string(b));
                auto* ai = o->AddComponent<AiCarController>();
                ai->follow = false;
                return o;
            });
        field->carJumper = engine::GameObject::Create("Jumper")->AddComponent<AiCarController>();
    });
    // The field spawns its cars as the batch ends, before any frame runs, so the factories have to
    // be added inside the batch. The assertion also guards the indexing below.
    ASSERT_EQ(field->aiCars.size(), 14u);
    const auto& row = field->aiCarsData[size_t(field->lineUp())].carIndex;
    // Compares order and number: the bodies are created in the order of the chosen line-up row,
    // with none left over.
    EXPECT_EQ(made, std::vector<int>(row.begin(), row.end()));
    for (size_t i = 0; i < 14; ++i) {
        const AiCarController* ai = field->aiCars[i];
        // carIndex counts from 1 while the grid tables are read from 0.
        EXPECT_EQ(ai->carIndex, float(i + 1));
        EXPECT_EQ(ai->width, race_grid::Widths()[i]);
        EXPECT_EQ(ai->laneCount, race_grid::LaneCounts()[i]);
        EXPECT_EQ(ai->startLane, race_grid::StartLanes()[i]);
        EXPECT_EQ(ai->startPosition, double(race_grid::StartPoints()[i]));
        EXPECT_EQ(ai->transform()->localPosition(), race_grid::StartPositions()[i]);
    }
    // The two models lie on either side of the threshold: above 5 each opponent runs 0.1 below its
    // table value, at 5 exactly at it. Init reads the record again, so the same field can be used
    // for both.
    for (int model : {5, 6}) {
        DataManager::playerData.playerUnlockedCarIndex = model;
        field->Init();
        for (size_t i = 0; i < 14; ++i) {
            const float table = SpeedData::GetAiCarSpeed(model).aiCarSpeeds[i];
            EXPECT_FLOAT_EQ(field->aiCars[i]->speed, model > 5 ? table - 0.1f : table);
        }
        // The jumper has its own table and does not get the 0.1 reduction.
        EXPECT_EQ(field->carJumper->speed, SpeedData::GetCarJumperSpeed(model));
    }
}

TEST_F(RaceCarsTest, EveryRaceSceneBringsItsOwnField) {
    // Two rounds, because the second shows that a new manager takes over instance after the first
    // is gone.
    for (int race = 0; race < 2; ++race) {
        AiCarsManager* field = nullptr;
        Batch([&] {
            field = engine::GameObject::Create("AiCarsManager")->AddComponent<AiCarsManager>();
            field->aiCarObjects.assign(race_grid::kBodies, [] {
                auto* o = engine::GameObject::Create("Body");
                o->AddComponent<AiCarController>()->follow = false;
                return o;
            });
        });
        EXPECT_EQ(AiCarsManager::instance, field);
        EXPECT_EQ(field->aiCars.size(), 14u);
        engine::GameObject::Destroy(field->gameObject());
        // Gives the destruction a frame to take effect; instance is expected to be null only after
        // it.
        Run(0.04);
        EXPECT_EQ(AiCarsManager::instance, nullptr);
    }
}

}  // namespace
