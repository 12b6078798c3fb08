#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

// Writes every contact callback as "self:hook:other[tag]" into a shared log.
class ContactLog : public Behaviour, public ContactReceiver {
public:
    std::vector<std::string>* log = nullptr;
    int begins = 0, ends = 0;
    Vec3 firstPoint, firstNormal;
    int lastContactCount = -1;

    void OnCollisionEnter(const Collision& c) override {
        ++begins;
        lastContactCount = c.contactCount;
        if (c.contactCount > 0) {
            firstPoint = c.GetContact(0).point;
            firstNormal = c.GetContact(0).normal;
        }
        Write("CollisionEnter", c.gameObject->name() + "[" + c.tag() + "]");
    }
    void OnCollisionExit(const Collision& c) override {
        ++ends;
        lastContactCount = c.contactCount;
        Write("CollisionExit", c.gameObject->name());
    }
    void OnTriggerEnter(Collider* other) override {
        ++begins;
        Write("TriggerEnter", other->name() + "[" + other->gameObject()->tag() + "]");
    }
    void OnTriggerExit(Collider* other) override {
        ++ends;
        Write("TriggerExit", other->name());
    }

private:
    void Write(const char* hook, const std::string& other) {
        if (log) log->push_back(name() + ":" + hook + ":" + other);
    }
};

struct Scene {
    std::vector<std::string> log;

    BoxCollider* Box(const std::string& name, Vec3 pos, Vec3 size, bool trigger = false, bool body = false,
                     const std::string& tag = "Untagged") {
        GameObject* go = GameObject::Create(name);
        go->SetTag(tag);
        go->transform()->SetPosition(pos);
        if (body) go->AddComponent<Rigidbody>();
        auto* c = go->AddComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        go->AddComponent<ContactLog>()->log = &log;
        return c;
    }
};

ContactLog* LogOf(Collider* c) { return c->gameObject()->GetComponent<ContactLog>(); }

// One physics step per frame.
void Step(Engine& e) { e.Frame(e.time().fixedDeltaTime); }

class ContactTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetStderrEnabled(false); }
};

TEST_F(ContactTest, SolidContactReportsBothSidesWithPointsAndTags) {
    Scene s;  // outlives the engine, whose teardown still reports ends
    Engine engine;
    BoxCollider* car = s.Box("Car", {0, 0.5f, 0}, {2, 1, 4}, false, true);
    BoxCollider* wall = s.Box("Wall", {0, 0.5f, 10}, {6, 3, 1}, false, false, "SideBlocker");
    Step(engine);
    EXPECT_TRUE(s.log.empty());
    car->transform()->SetPosition({0, 0.5f, 7.6f});  // nose 0.1 into the wall
    Step(engine);
    ASSERT_EQ(s.log, (std::vector<std::string>{"Car:CollisionEnter:Wall[SideBlocker]", "Wall:CollisionEnter:Car[Untagged]"}));
    ContactLog* carLog = LogOf(car);
    EXPECT_EQ(carLog->lastContactCount, 5);
    EXPECT_NEAR(carLog->firstPoint.x, 0, 1e-5f) << "the middle of the patch first";
    EXPECT_NEAR(carLog->firstPoint.z, 9.55f, 1e-4f);
    EXPECT_NEAR(carLog->firstNormal.z, -1, 1e-5f) << "points from the wall towards the car";
    EXPECT_NEAR(LogOf(wall)->firstNormal.z, 1, 1e-5f);
    EXPECT_TRUE(engine.physics().AreTouching(car, wall));
    // Turned a quarter round, the car's bounds swap their x and z extents.
    car->transform()->SetRotation(Quat::Euler(0, 90, 0));
    EXPECT_NEAR(car->boundsMin().x, -2, 1e-5f);
    EXPECT_NEAR(car->boundsMax().z, 8.6f, 1e-5f);
    car->transform()->SetRotation(Quat::Identity());

    // Staying in contact reports nothing more; backing off ends it on both sides.
    Step(engine);
    EXPECT_EQ(s.log.size(), 2u);
    car->transform()->SetPosition({0, 0.5f, 0});
    Step(engine);
    ASSERT_EQ(s.log.size(), 4u);
    EXPECT_EQ(s.log[2], "Car:CollisionExit:Wall");
    EXPECT_EQ(s.log[3], "Wall:CollisionExit:Car");
    EXPECT_EQ(carLog->lastContactCount, 0);
    EXPECT_FALSE(engine.physics().AreTouching(car, wall));
}

TEST_F(ContactTest, StaticCollidersIgnoreEachOtherAndOneBodyIgnoresItself) {
    Scene s;  // outlives the engine, whose teardown still reports ends
    Engine engine;
    s.Box("TreeA", {0, 0, 0}, {2, 2, 2});
    s.Box("TreeB", {0.5f, 0, 0}, {2, 2, 2});
    BoxCollider* car = s.Box("Car", {20, 0, 0}, {2, 2, 2}, false, true);
    // A trigger zone on a child of the car moves with the car's body.
    GameObject* zone = GameObject::Create("Zone", car->transform());
    zone->transform()->SetLocalPosition({0, 0, 2.5f});
    zone->AddComponent<BoxCollider>()->isTrigger = true;
    zone->AddComponent<ContactLog>()->log = &s.log;
    Step(engine);
    EXPECT_TRUE(s.log.empty());

    car->transform()->SetPosition({0, 0, 30});
    Step(engine);
    EXPECT_TRUE(s.log.empty());
    // The child zone enters the tree: heard on the zone, on the tree and on the body's object.
    car->transform()->SetPosition({0, 0, -3.5f});
    Step(engine);
    EXPECT_EQ(s.log, (std::vector<std::string>{"TreeA:TriggerEnter:Zone[Untagged]", "Zone:TriggerEnter:TreeA[Untagged]",
                                               "Car:TriggerEnter:TreeA[Untagged]", "TreeB:TriggerEnter:Zone[Untagged]",
                                               "Zone:TriggerEnter:TreeB[Untagged]", "Car:TriggerEnter:TreeB[Untagged]"}));
}

TEST_F(ContactTest, TriggerEntryHappensOncePerCrossing) {
    Scene s;  // outlives the engine, whose teardown still reports ends
    Engine engine;
    BoxCollider* car = s.Box("Car", {0, 0.5f, -10}, {2, 1, 4}, false, true);
    s.Box("Finish", {0, 0.5f, 20}, {12, 3, 0.5f}, true, false, "LevelFinished");
    ContactLog* carLog = LogOf(car);
    // Drive through at 60 units a second at 60 frames a second (physics at 50 steps a second),
    // then back through again.
    for (int pass = 0; pass < 2; ++pass) {
        const float dir = pass == 0 ? 1.0f : -1.0f;
        for (int frame = 0; frame < 60; ++frame) {
            car->transform()->Translate({0, 0, dir * 1.0f});
            engine.Frame(1.0f / 60);
        }
        EXPECT_EQ(carLog->begins, pass + 1);
        EXPECT_EQ(carLog->ends, pass + 1);
    }
    EXPECT_EQ(s.log.front(), "Car:TriggerEnter:Finish[LevelFinished]");
}

size_t CountLines(const std::vector<std::string>& log, const std::string& fragment) {
    size_t n = 0;
    for (const std::string& line : log) n += line.find(fragment) != std::string::npos;
    return n;
}

TEST_F(ContactTest, DeactivatingOrDestroyingMidContactEndsItOnBothSides) {
    enum How { DeactivateStatic, DeactivateBody, DestroyStatic, DestroyBody, DestroyBodyCollider, DisableCollider };
    struct Case {
        const char* name;
        bool trigger;
        How how;
    };
    const Case cases[] = {{"deactivate static", false, DeactivateStatic}, {"deactivate body", true, DeactivateBody},
                          {"destroy static", true, DestroyStatic},         {"destroy body", false, DestroyBody},
                          {"destroy collider", false, DestroyBodyCollider}, {"disable collider", true, DisableCollider}};
    for (const Case& c : cases) {
        Scene s;  // outlives the engine, whose teardown still reports ends
        Engine engine;
        BoxCollider* car = s.Box("Car", {0, 0, 0}, {2, 2, 4}, false, true);
        BoxCollider* booster = s.Box("Booster", {0, 0, 1}, {2, 2, 2}, c.trigger);
        Step(engine);
        ASSERT_EQ(CountLines(s.log, "Enter"), 2u) << c.name;

        switch (c.how) {
            case DeactivateStatic: booster->gameObject()->SetActive(false); break;
            case DeactivateBody: car->gameObject()->SetActive(false); break;
            case DestroyStatic: GameObject::Destroy(booster->gameObject()); break;
            case DestroyBody: GameObject::Destroy(car->gameObject()); break;
            case DestroyBodyCollider: GameObject::Destroy(car); break;
            case DisableCollider: car->SetEnabled(false); break;
        }
        if (c.how == DeactivateStatic || c.how == DeactivateBody || c.how == DisableCollider) {
            // The end comes at once, from inside the switch-off.
            EXPECT_EQ(CountLines(s.log, "Car:"), 2u) << c.name;
            EXPECT_EQ(CountLines(s.log, "Booster:"), 2u) << c.name;
        }
        // However it went, by the end of the frame each side heard one begin and one end, and
        // later steps bring nothing more: no second end, no new begin.
        for (int i = 0; i < 3; ++i) Step(engine);
        EXPECT_EQ(CountLines(s.log, "Car:"), 2u) << c.name;
        EXPECT_EQ(CountLines(s.log, "Booster:"), 2u) << c.name;
        EXPECT_EQ(CountLines(s.log, "Exit"), 2u) << c.name;
        EXPECT_EQ(engine.physics().contactCount(), 0u) << c.name;
    }
}

TEST_F(ContactTest, ReactivatedColliderBeginsAgainAndEndsFromCallbacksStayBalanced) {
    // A receiver that switches the booster off when the car arrives, from inside the begin.
    class SwitchOff : public Behaviour, public ContactReceiver {
    public:
        GameObject* victim = nullptr;
        void OnTriggerEnter(Collider*) override { victim->SetActive(false); }
    };
    Scene s;  // outlives the engine, whose teardown still reports ends
    Engine engine;
    BoxCollider* car = s.Box("Car", {0, 0, 0}, {2, 2, 4}, false, true);
    BoxCollider* boosterA = s.Box("BoosterA", {0, 0, 1}, {2, 2, 2}, true);
    BoxCollider* boosterB = s.Box("BoosterB", {0, 0, -1}, {2, 2, 2}, true);
    boosterA->gameObject()->AddComponent<SwitchOff>()->victim = boosterB->gameObject();
    Step(engine);
    // A's begin switched B off before B's begin was delivered: B is never heard of.
    EXPECT_EQ(CountLines(s.log, "BoosterB"), 0u);
    EXPECT_EQ(CountLines(s.log, "Car:TriggerEnter:BoosterA"), 1u);
    EXPECT_EQ(CountLines(s.log, "Exit"), 0u);

    boosterA->gameObject()->SetActive(false);
    EXPECT_EQ(CountLines(s.log, "Exit"), 2u);
    boosterA->gameObject()->SetActive(true);
    Step(engine);
    EXPECT_EQ(CountLines(s.log, "Car:TriggerEnter:BoosterA"), 2u);
    EXPECT_EQ(CountLines(s.log, "Enter"), CountLines(s.log, "Exit") + 2);
    (void)car;
}

TEST_F(ContactTest, ContactsComeInRegistrationOrderWhateverThePlaces) {
    // The same scene built twice gives the same lines; the order follows creation, not the places
    // along the road or in memory.
    auto run = [](bool reversePlaces) {
        Scene s;  // outlives the engine, whose teardown still reports ends
        Engine engine;
        BoxCollider* car = s.Box("Car", {0, 0, 0}, {2, 2, 40}, false, true);
        for (int i = 0; i < 6; ++i) {
            const float z = reversePlaces ? 15.0f - 6 * i : -15.0f + 6 * i;
            s.Box("Prop" + std::to_string(i), {0, 0, z}, {1, 1, 1}, i % 2 == 0);
        }
        GameObject::Create("Spacer");
        BoxCollider* other = s.Box("OtherCar", {0.5f, 0, 0}, {2, 2, 2}, false, true);
        Step(engine);
        car->gameObject()->SetActive(false);
        (void)other;
        return s.log;
    };
    const std::vector<std::string> a = run(false);
    EXPECT_EQ(a, run(false));
    const std::vector<std::string> b = run(true);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(a, b);
    ASSERT_GE(a.size(), 14u);
    EXPECT_EQ(a[0], "Car:TriggerEnter:Prop0[Untagged]");
    EXPECT_EQ(a[2], "Car:CollisionEnter:Prop1[Untagged]");
    EXPECT_EQ(a[12], "Car:CollisionEnter:OtherCar[Untagged]");
}

}  // namespace
