/*
 * Drives the service fronts end to end and checks what they leave in the analytics file and in the
 * captured log. A test creates the fronts, acts through the static instances or the returned
 * pointers, then reads the file back as lines without time stamps. The fixture gives each test its
 * own directory, engine and player data, so a test can compare the whole file. Two tests also end
 * the engine themselves: one to see where the next run writes, the other to see the instances go
 * back to null.
 */
#include "game/services/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuildSettings.h"
#include "ServiceTestSupport.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/services/DesignAnalyticsService.h"
#include "game/services/VeltraxAnalytics.h"

using namespace services_test;

namespace {

using AnalyticsManagerTest = ServiceTest;

TEST_F(AnalyticsManagerTest, RecordEventWritesTheParametersInTheSendersOrder) {
    engine::LogCapture log;
    CreateFronts();
    // The names are not in alphabetical order, so storing the parameters in a sorted container
    // would fail the exact comparison below.
    AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::gameOver, {{"Player Xp Level", "3"},
                                                                        {"SpeedBoosterTouched", "2"},
                                                                        {"AiCarsTouchedCount", "0"},
                                                                        {"CoinsReward", "1.5k"},
                                                                        {"Is_TutorialMatch", "1"}});
    AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::gameStart);
    DesignAnalyticsService::NewDesignEvent("SceneLoaded_GamePlay");
    // The float 7.0f is expected in the file as 7, with no decimal part. An event sent without a
    // number, like the one above, has no "value" member at all.
    DesignAnalyticsService::NewDesignEvent(VeltraxAnalytics::xpLevelUpdate, 7.0f);
    DesignAnalyticsService::NewProgressionEvent(DesignAnalyticsService::ProgressionStatus::Start, "Player_XP", 4);

    // The whole file is compared, so creating the fronts must not write an entry of its own.
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           EventLine("GameOver", R"("Player Xp Level":"3","SpeedBoosterTouched":"2",)"
                                                 R"("AiCarsTouchedCount":"0","CoinsReward":"1.5k",)"
                                                 R"("Is_TutorialMatch":"1")"),
                           EventLine("GameStart"),
                           DesignLine("SceneLoaded_GamePlay"),
                           R"({"service":"design","kind":"design","name":"XpLevel_Update","value":7})",
                           R"({"service":"design","kind":"progression","status":"Start","name":"Player_XP","score":4})",
                       }));
    EXPECT_TRUE(log.Contains("AnalyticsManager - Record Event with Parameters : GameOver"));
    EXPECT_TRUE(log.Contains("AnalyticsManager - Record Event with only Id : GameStart"));
}

TEST_F(AnalyticsManagerTest, TheDesignServiceWritesToTheDataDirectoryOfItsRun) {
    CreateFronts();
    DesignAnalyticsService::NewDesignEvent("first run");
    // A second run in another directory.
    engine_.reset();
    TempDir other;
    // As in the fixture's SetUp, the path is set before the engine and the fronts are created, so
    // that the second run picks up the new directory.
    engine::DataDirectory::SetPath(other.Path());
    engine_ = std::make_unique<engine::Engine>();
    CreateFronts();
    DesignAnalyticsService::NewDesignEvent("second run");
    // Lines() reads the fixture's own directory whatever path is set now, so this also shows that
    // the second run added nothing to the first file.
    EXPECT_EQ(Lines(), (std::vector<std::string>{DesignLine("first run")}));
    EXPECT_EQ(ReadLines(other.File("analytics.jsonl")), (std::vector<std::string>{DesignLine("second run")}));
    // The engine has to end while `other` still exists. TearDown would come too late, because
    // locals of the test body are destroyed before it runs.
    engine_.reset();
}

// Every front, through every path that touches a key, with the log captured.
TEST_F(AnalyticsManagerTest, KeysReachNeitherTheAnalyticsFileNorTheLog) {
    engine::LogCapture log;
    DataManager::playerData.playerSessionNumber = 1;
    // A half-second video fits into the Run(1) that follows the request, so the reward path is run
    // as well.
    Fronts f = CreateFronts({.adsAvailable = true, .videoSeconds = 0.5f});
    Run(0.2);
    f.recorder->StartRecording();
    f.analytics->RecordEvent(VeltraxAnalytics::appOpen, {{"Session_Number", "1"}});
    f.ads->ShowRewardedVideoAd(VideoAdType::GIFT, DoubleCashPlace::NONE);
    Run(1);
    f.ads->ShowInterstetialAd();
    Run(3);
    engine_->SetPaused(true);
    engine_->SetPaused(false);
    // The checks below look for absence and would pass on an empty file or log, so enough output
    // is required first.
    ASSERT_GE(Lines().size(), 8u);
    ASSERT_FALSE(log.Lines().empty());

    const std::string file = TempDir::Read(dir.File("analytics.jsonl"));
    for (const char* key : {build_settings::kAnalyticsGameKey, build_settings::kAnalyticsSecretKey,
                            build_settings::kEventsApiKey, build_settings::kRecorderProjectKey,
                            build_settings::kAdsAppKey}) {
        SCOPED_TRACE(key);
        // A very short key could turn up in other text by chance, so the search needs at least
        // four characters.
        ASSERT_GT(std::string(key).size(), 3u);
        EXPECT_EQ(file.find(key), std::string::npos);
        EXPECT_EQ(log.Count(key), 0u);
    }
}

TEST_F(AnalyticsManagerTest, EachFrontKeepsItsFirstInstanceAcrossSceneLoads) {
    engine_->RegisterScene("Boot", [] { CreateFronts(); });
    engine_->RegisterScene("MainMenu", [] { engine::GameObject::Create("Garage"); });
    engine_->LoadScene("Boot");
    // Run(0.1) is a single frame of kStep; each load gets one before the instances are read.
    Run(0.1);
    const Fronts first{AnalyticsManager::instance, SessionRecorderManager::instance, AdsManager::instance,
                       SoundController::instance};
    ASSERT_NE(first.analytics, nullptr);
    ASSERT_NE(first.recorder, nullptr);
    ASSERT_NE(first.ads, nullptr);
    ASSERT_NE(first.sound, nullptr);
    // Kept to show later that the surviving manager still holds the same network object and has
    // not built a second one.
    const sdk::AdNetwork* network = first.ads->adNetwork();

    engine_->LoadScene("MainMenu");
    Run(0.1);
    engine_->LoadScene("Boot");  // a scene holding the fronts again: the copies go
    Run(0.1);
    EXPECT_EQ(AnalyticsManager::instance, first.analytics);
    EXPECT_EQ(SessionRecorderManager::instance, first.recorder);
    EXPECT_EQ(AdsManager::instance, first.ads);
    EXPECT_EQ(SoundController::instance, first.sound);
    EXPECT_EQ(AdsManager::instance->adNetwork(), network);
    // Comparing instances would miss a duplicate that lost the static slot but stayed in a scene.
    // Each name match adds 1, so such a leftover would give 2.
    for (const char* name : {"AnalyticsManager", "SessionRecorderManager", "AdsManager", "SoundController"}) {
        int copies = 0;
        for (engine::Scene* s : engine_->loadedScenes())
            for (engine::GameObject* go : s->rootGameObjects()) copies += go->name() == name;
        EXPECT_EQ(copies, 1) << name;
    }
    // The surviving front still works.
    const size_t before = Lines().size();
    AnalyticsManager::instance->RecordEvent(VeltraxAnalytics::sceneLoaded, {{"Scene_Loaded", "Boot"}});
    EXPECT_EQ(LinesFrom(before), (std::vector<std::string>{EventLine("Scene_Loaded", R"("Scene_Loaded":"Boot")")}));

    // The static pointers outlive the engine, so one that was not cleared would dangle into the
    // next test.
    engine_.reset();
    EXPECT_EQ(AnalyticsManager::instance, nullptr);
    EXPECT_EQ(AdsManager::instance, nullptr);
}

}  // namespace
