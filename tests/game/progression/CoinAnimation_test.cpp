/*
 * Checks a flying reward icon from its spawn to its arrival, and what the arrival sets off. The
 * fixture registers an icon factory under "SpinWheelReward" and gives the two reward sounds clips
 * with distinct names. A test launches an icon from that pool, steps time with Play, then reads
 * the pool's spawned count, the clips the null audio backend played, and the scale and glow of the
 * bar's counters. The glows hang on the garage's bar, so BuildGarage has to come before AddGlows.
 */
#include "game/progression/CoinAnimation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ObjectPool.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/scene3d/ParticleSystem.h"
#include "game/garage/ShopTestSupport.h"

using namespace shop_test;

namespace {

class CoinAnimationTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        fronts.sound->spinWheelCoinsReward =
            std::make_shared<engine::AudioClip>("spinWheelCoinsReward", std::vector<float>(64, 0.0f));
        fronts.sound->spinWheelGemsReward =
            std::make_shared<engine::AudioClip>("spinWheelGemsReward", std::vector<float>(64, 0.0f));
        engine::ObjectPool::Register("SpinWheelReward", [this] {
            engine::GameObject* icon = MakeImage("CoinIcon")->gameObject();
            icon->AddComponent<CoinAnimation>();
            return icon;
        }, 2);
    }
    CoinAnimation* Launch(engine::Vec3 from) {
        engine::GameObject* icon = engine::ObjectPool::Spawn("SpinWheelReward", from, engine::Quat::Identity());
        return icon ? icon->GetComponent<CoinAnimation>() : nullptr;
    }
    // Counts plays by exact clip name over the whole life of the backend, so callers compare with
    // an earlier count or expect a total.
    int Played(const std::string& clip) {
        int n = 0;
        for (const auto& p : audio.Null()->Played()) n += p.name == clip;
        return n;
    }
    // The top bar with both glows.
    void AddGlows(Garage& g) {
        g.bar->coinGlow = engine::GameObject::Create("CoinGlow", g.bar->transform())->AddComponent<engine::ParticleSystem>();
        g.bar->gemsGlow = engine::GameObject::Create("GemsGlow", g.bar->transform())->AddComponent<engine::ParticleSystem>();
    }
};

TEST_F(CoinAnimationTest, AnIconFliesToTheCounterGoesBackToItsPoolAndPunchesTheCounter) {
    struct Case {
        bool gems;
    };
    for (const Case& c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.gems ? "gems" : "coins");
        Garage g = BuildGarage();
        AddGlows(g);
        engine::Transform* counter = c.gems ? g.bar->gemIconTransform : g.bar->coinIconTransform;
        engine::Transform* other = c.gems ? g.bar->coinIconTransform : g.bar->gemIconTransform;
        counter->SetPosition({300, 900, 0});
        const int soundsBefore = Played("spinWheelCoinsReward");
        CoinAnimation* icon = Launch({0, 0, 0});
        ASSERT_NE(icon, nullptr);
        icon->PlayAnimation(counter, c.gems, true);
        counter->SetPosition({-50, -50, 0});  // a moving target is not followed

        // 0.24 s is still in flight and 0.24 + 0.3 = 0.54 s is past the arrival, so the pair of
        // checks brackets the flight time. The strict bounds on x show that the icon has left 0
        // and not yet reached 300.
        Play(0.24);
        const engine::Vec3 half = icon->transform()->position();
        EXPECT_GT(half.x, 0);
        EXPECT_LT(half.x, 300);
        EXPECT_EQ(engine::ObjectPool::Find("SpinWheelReward")->spawnedCount(), 1);
        EXPECT_EQ(Played("spinWheelCoinsReward"), soundsBefore);

        Play(0.3);
        EXPECT_EQ(icon->transform()->position(), (engine::Vec3{300, 900, 0}));
        EXPECT_EQ(engine::ObjectPool::Find("SpinWheelReward")->spawnedCount(), 0);
        EXPECT_FALSE(icon->gameObject()->activeSelf());
        EXPECT_EQ(Played("spinWheelCoinsReward"), soundsBefore + 1);  // the same sound for gems and coins
        EXPECT_EQ(Played("spinWheelGemsReward"), 0);
        // Read soon after the arrival, while the punch still distorts the scale; a longer Play
        // above could let it settle back to one and fail this check.
        EXPECT_NE(counter->localScale(), engine::Vec3::One());
        EXPECT_EQ(other->localScale(), engine::Vec3::One());
        EXPECT_EQ((c.gems ? g.bar->gemsGlow : g.bar->coinGlow)->isPlaying(), true);
        EXPECT_EQ((c.gems ? g.bar->coinGlow : g.bar->gemsGlow)->isPlaying(), false);
        // Run by hand so that the gems case starts from a new fixture; the closing SetUp also
        // leaves something for the framework's own TearDown to take down.
        TearDown();
        SetUp();
    }
}

TEST_F(CoinAnimationTest, AnIconWithoutTheEffectOnlySoundsAndNeedsNoGarage) {
    engine::Transform* target = MakeText("RaceCoins")->transform();
    target->SetPosition({100, 100, 0});
    CoinAnimation* icon = Launch({0, 0, 0});
    ASSERT_EQ(GameManager::instance, nullptr);  // the race has no garage controller
    icon->PlayAnimation(target, false, false);
    Play(0.6);
    EXPECT_EQ(Played("spinWheelCoinsReward"), 1);
    EXPECT_EQ(engine::ObjectPool::Find("SpinWheelReward")->spawnedCount(), 0);

    // With a garage, still no pulse.
    Garage g = BuildGarage();
    AddGlows(g);
    icon = Launch({0, 0, 0});
    icon->PlayAnimation(g.bar->coinIconTransform, false, false);
    Play(0.6);
    EXPECT_FALSE(g.bar->coinGlow->isPlaying());
    EXPECT_EQ(g.bar->coinIconTransform->localScale(), engine::Vec3::One());
}

TEST_F(CoinAnimationTest, AFreshIconPulsesByDefault) {
    Garage g = BuildGarage();
    AddGlows(g);
    CoinAnimation* icon = Launch({0, 0, 0});
    EXPECT_TRUE(icon->shouldPlayEffect);
    EXPECT_FALSE(icon->isGemsReward);
    // Calls the completion step directly, with no flight, so the icon's default fields alone
    // decide that the coin glow plays.
    icon->OnAnimationCompleted();
    EXPECT_TRUE(g.bar->coinGlow->isPlaying());
    EXPECT_FALSE(g.bar->gemsGlow->isPlaying());
}

}  // namespace
