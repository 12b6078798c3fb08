/*
 * Checks the race manager's bookkeeping around a race: the result list, the purse and its payout,
 * the tutorial freeze, the knock-out banner and the progress bar. Tests build a manager, run some
 * frames so that it starts, call its methods as the cars and buttons would, and read the texts,
 * the player record, the time scale or the master volume. Time scale, volume and player data are
 * shared state outside the manager, so tests set the values they depend on. Where a test builds
 * managers in a loop, it destroys each and runs frames before making the next.
 */
#include "game/race/GamePlayManager.h"

#include <limits>
#include <string>
#include <vector>

#include "RaceTestSupport.h"
#include "engine/Engine.h"
#include "engine/ui/UIView.h"

using namespace race_test;

namespace {

class GamePlayManagerTest : public RaceTest {
protected:
    std::vector<std::string> Rows(const GamePlayManager& m) const {
        std::vector<std::string> out;
        for (const engine::Text* t : m.topPlayerText) out.push_back(t->text());
        return out;
    }
    static std::string UpperName(const GamePlayManager& m, int place) {
        std::string s = m.GetAICarPlayerName(place);
        // The cast keeps bytes above 127 from reaching toupper as negative values, which would be
        // undefined behaviour.
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }
};

TEST_F(GamePlayManagerTest, ResultsListFinishersFirstThenTheSetUpsNamesByGridPlace) {
    struct Case {
        int ahead;  // opponents across the line before the player
    };
    for (Case c : {Case{0}, Case{3}}) {
        GamePlayManager* m = MakeManager();
        Run(0.1);
        for (int i = 0; i < c.ahead; ++i) m->AddCarNameToList("Rival" + std::to_string(i), i);
        // The 5 does not choose the row: the same call lands in row 0 with nobody ahead and in row
        // 3 after three rivals, so rows follow the order of arrival.
        m->AddCarNameToList("Zoë Ångström", 5);  // the player's own name, in any alphabet
        m->UpdateTopPlayerNames();
        const auto rows = Rows(*m);
        for (int i = 0; i < c.ahead; ++i) EXPECT_EQ(rows[size_t(i)], "RIVAL" + std::to_string(i));
        EXPECT_EQ(rows[size_t(c.ahead)], "ZOË ÅNGSTRÖM");
        // Places nobody has reached yet are filled from the set-up by row index, so with three
        // rivals ahead rows 4 to 13 come from there.
        for (int k = c.ahead + 1; k < 14; ++k) EXPECT_EQ(rows[size_t(k)], UpperName(*m, k)) << k;
        engine::GameObject::Destroy(m->gameObject());
        Run(0.1);
    }
}

TEST_F(GamePlayManagerTest, PurseTextStartsAtZeroThenShortFormAndSaturates) {
    GamePlayManager* m = MakeManager();
    // A leftover text shows that the 0 is written by the manager at its start and not merely left
    // untouched.
    m->ingameCashText->SetText("stale");
    Run(0.1);
    EXPECT_EQ(m->ingameCashText->text(), "0");
    m->AddGeneratedInGameCash(1500);
    EXPECT_EQ(m->ingameCashText->text(), "1.5k");
    // The purse already holds 1500, so a plain addition would overflow here.
    m->AddGeneratedInGameCash(std::numeric_limits<int64_t>::max());
    EXPECT_EQ(m->ingameGeneratedCash, std::numeric_limits<int64_t>::max());
}

TEST_F(GamePlayManagerTest, ARacePaysOnceEitherByCollectOrFiveTimesByVideo) {
    struct Case {
        const char* name;
        std::vector<bool> payouts;  // true: the video's reward, false: collect
        int64_t expected;
    };
    // Whichever payout comes first settles the race and the later one adds nothing: 1200 by
    // collect, 5 * 1200 = 6000 by video, each on top of the 100 already owned.
    const Case cases[] = {
        {"collect", {false}, 1200},
        {"video", {true}, 6000},
        {"collect then a late video", {false, true}, 1200},
        {"video then collect", {true, false}, 6000},
        {"collect twice", {false, false}, 1200},
    };
    for (const Case& c : cases) {
        DataManager::playerData.money = 100;
        GamePlayManager* m = MakeManager();
        Run(0.1);
        m->AddGeneratedInGameCash(1200);
        for (bool video : c.payouts) video ? m->OnRewardedVideoFinished() : m->GotoMainMenu();
        EXPECT_EQ(DataManager::playerData.money, 100 + c.expected) << c.name;
        engine::GameObject::Destroy(m->gameObject());
        Run(0.1);
    }
    // Five times an enormous purse stops at the limit.
    DataManager::playerData.money = 0;
    GamePlayManager* m = MakeManager();
    Run(0.1);
    // Half the limit still fits in the purse; it is the multiplication by five that has to
    // saturate.
    m->AddGeneratedInGameCash(std::numeric_limits<int64_t>::max() / 2);
    m->OnRewardedVideoFinished();
    EXPECT_EQ(DataManager::playerData.money, std::numeric_limits<int64_t>::max());
}

TEST_F(GamePlayManagerTest, TutorialOverlayOnlyInTheFirstRaceAndItRestoresThePlayersSound) {
    // Both settings are tried because closing the panel must bring back the player's choice;
    // simply setting the volume to 1 would pass with sound on and fail with it off.
    for (bool soundOn : {true, false}) {
        DataManager::playerData.isUserPlayedTutorial = false;
        DataManager::gameSettings.isSoundOn = soundOn;
        audio.SetMasterVolume(soundOn ? 1.0f : 0.0f);
        GamePlayManager* m = MakeManager();
        engine::UIView* hud = nullptr;
        engine::GameObject* hand = nullptr;
        Batch([&] {
            auto* o = engine::GameObject::Create("TutorialPanel");
            hud = o->AddComponent<engine::UIView>();
            hand = engine::GameObject::Create("Hand", o->transform());
        });
        hand->transform()->SetLocalPosition({-200, -401, 0});
        m->tutorialHud = hud;
        m->handImage = hand->transform();
        // The two runs bracket the freeze: at 1.4 s the race still moves, at 1.6 s the time scale
        // and the volume are both 0.
        Run(1.4);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        Run(0.2);
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_EQ(audio.MasterVolume(), 0.0f);
        Run(0.5);  // the hand swings on real time while the race is frozen
        // The hand started at x = -200, so passing 100 takes a real swing and not a small drift.
        EXPECT_GT(hand->transform()->localPosition().x, 100);
        m->CloseTutorialPanel();
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(audio.MasterVolume(), soundOn ? 1.0f : 0.0f) << soundOn;
        engine::GameObject::Destroy(m->gameObject());
        Run(0.1);
    }
    DataManager::playerData.isUserPlayedTutorial = true;
    MakeManager();
    Run(3);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GamePlayManagerTest, EliminatorBannerHidesOneSecondAfterTheFirstKnockOut) {
    GamePlayManager* m = MakeManager();
    Batch([&] { m->eliminatorHud = engine::GameObject::Create("Eliminator")->AddComponent<engine::UIView>(); });
    Run(0.1);
    m->ShowEliminatorPopup("Ada", 2);
    Run(0.5);
    // The second knock-out comes at 0.5 s and does not extend the banner: by 1.06 s it is hidden.
    // Both still count in aiCarsTouchedCount.
    m->ShowEliminatorPopup("Bo", 3);
    EXPECT_TRUE(m->eliminatorHud->IsVisible());
    Run(0.56);  // the first hide, 1 s after the first knock-out
    EXPECT_FALSE(m->eliminatorHud->IsVisible());
    EXPECT_EQ(m->aiCarsTouchedCount, 2);
}

TEST_F(GamePlayManagerTest, ProgressRunsFromZeroToOneAtTheEndPoint) {
    GamePlayManager* m = nullptr;
    engine::GameObject* car = nullptr;
    Batch([&] {
        m = engine::GameObject::Create("GamePlayManager")->AddComponent<GamePlayManager>();
        m->inGameData.testData = GamePlayDataHolder::DefaultSetups();
        m->PlayerSlider = engine::GameObject::Create("Slider")->AddComponent<engine::Image>();
        // Every slot holds the same factory, so whichever car the manager picks, car points at the
        // one it created. The lambda writes through a reference, so car has to outlive the
        // manager's start.
        m->playerCars.assign(40, [&car] {
            car = engine::GameObject::Create("PlayerCar");
            return car;
        });
    });
    Run(0.1);
    EXPECT_FLOAT_EQ(m->lengthOftheRace, 3000);
    EXPECT_FLOAT_EQ(m->PlayerSlider->fillAmount(), 0);
    // Progress is the car's z over the race length: 1500 / 3000 = 0.5.
    car->transform()->SetLocalPosition({0, 0, 1500});
    Run(0.04);
    EXPECT_NEAR(m->PlayerSlider->fillAmount(), 0.5f, 1e-5);
    car->transform()->SetLocalPosition({0, 0, 3000});
    Run(0.04);
    EXPECT_FLOAT_EQ(m->PlayerSlider->fillAmount(), 1);
}

}  // namespace
