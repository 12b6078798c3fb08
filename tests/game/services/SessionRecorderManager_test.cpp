/*
 * Takes one recorder through a start, a stop and a start that is switched off, checking each step
 * by its state and its log lines and the whole run by the entries in the analytics file.
 */
#include "game/services/SessionRecorderManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServiceTestSupport.h"
#include "engine/Log.h"

using namespace services_test;

namespace {

using SessionRecorderManagerTest = ServiceTest;

TEST_F(SessionRecorderManagerTest, RecordsWhileAllowedAndReportsItsState) {
    // Must exist before the fronts, because the "Initialized" line is logged while they are being
    // created.
    engine::LogCapture log;
    DataManager::playerData.playerSessionNumber = 1;
    Fronts f = CreateFronts();
    EXPECT_TRUE(log.Contains("SessionRecorderManager - Initialized"));
    EXPECT_FALSE(f.recorder->IsRecording());

    f.recorder->StartRecording();
    EXPECT_TRUE(log.Contains("SessionRecorderManager - PlayerSessionNumber : 1"));
    EXPECT_TRUE(log.Contains("SessionRecorderManager - Recording Started"));
    EXPECT_TRUE(f.recorder->IsRecording());
    EXPECT_TRUE(log.Contains("SessionRecorderManager - Is Recording : true"));
    f.recorder->StopRecording();
    EXPECT_TRUE(log.Contains("SessionRecorderManager - Recording Stopped"));
    EXPECT_FALSE(f.recorder->IsRecording());
    EXPECT_TRUE(log.Contains("SessionRecorderManager - Is Recording : false"));

    // A scene that switches the recorder off: the session number is still logged, nothing records.
    log.Clear();
    // The log had to be cleared first: the "Recording Started" line of the earlier run would
    // otherwise fail the negative check below.
    f.recorder->canUseRecorder = false;
    DataManager::playerData.playerSessionNumber = 2;
    f.recorder->StartRecording();
    EXPECT_TRUE(log.Contains("SessionRecorderManager - PlayerSessionNumber : 2"));
    EXPECT_FALSE(log.Contains("Recording Started"));
    EXPECT_FALSE(f.recorder->IsRecording());

    // One start and one stop for the whole test, so neither the creation of the recorder nor the
    // refused start writes an entry.
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           R"({"service":"recorder","kind":"start"})",
                           R"({"service":"recorder","kind":"stop"})",
                       }));
}

}  // namespace
