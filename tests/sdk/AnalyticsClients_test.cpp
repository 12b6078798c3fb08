/*
 * Checks three analytics clients that write their events as JSON lines through a JsonLinesWriter
 * into a temporary directory. The fixture supplies the writer and a clock that reads `now`, so a
 * test sets the time, calls a client and compares the whole file with the expected lines. A client
 * must be initialised with its keys before it records anything. Further tests check that keys stay
 * out of the file and the log, and that a failed write is reported once and tried again later.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/platform/TempDir.h"
#include "sdk/DesignAnalytics.h"
#include "sdk/EventRecorder.h"
#include "sdk/JsonLinesWriter.h"
#include "sdk/SessionRecorder.h"

namespace {

using engine::LogCapture;
using sdk::DesignAnalytics;
using sdk::EventRecorder;
using sdk::JsonLinesWriter;
using sdk::SessionRecorder;

// Used as the key throughout, so one search of the file and one of the log show whether a key was
// written out.
constexpr const char* kSecret = "K3IA3MR8DZXYOOJEQPX5";

class AnalyticsClientsTest : public ::testing::Test {
protected:
    // getline drops the line ends, so these lines alone cannot show whether the last one was
    // finished; FileEndsWithNewline() checks that.
    std::vector<std::string> Lines() const {
        std::istringstream in(TempDir::Read(writer.FilePath()));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    bool FileEndsWithNewline() const {
        const std::string text = TempDir::Read(writer.FilePath());
        return !text.empty() && text.back() == '\n';
    }

    // Declared before the writer, which is built from its path: members are constructed in this
    // order and destroyed in reverse, so the directory outlives the writer.
    TempDir dir;
    JsonLinesWriter writer{dir.Path()};
    double now = 0.0;
    // Reads `now` afresh on each call, so a test sets an event's time by assigning to `now`
    // beforehand.
    sdk::ServiceClock clock = [this] { return now; };
};

TEST_F(AnalyticsClientsTest, EventRecorderWritesNameAndParamsInOrder) {
    LogCapture log;
    EventRecorder events(writer, clock);
    ASSERT_TRUE(events.Init(kSecret, {.crashReporting = true, .logging = true,
                                      .logLevel = EventRecorder::LogLevel::Verbose, .messaging = true}));
    EXPECT_TRUE(log.Contains("EventRecorder - initialised"));
    now = 1.5;
    EXPECT_TRUE(events.Record("App_Open", {{"Session_Number", "3"},
                                           {"Player_XpLevel", "12"},
                                           {"PlayerCoins ", "1.5k"},
                                           {"A\"b", "line\nbreak \xc3\xa9"}}));
    // Times are written with three decimals, so this one becomes 2.000.
    now = 2.0004;
    EXPECT_TRUE(events.Record("GameStart"));
    // Parameters stay in the given order and keys are kept exactly, down to the trailing space of
    // `PlayerCoins `. The quote and the line break come out escaped, while the two bytes of the
    // accented letter pass unchanged. Those bytes stand in an ordinary literal, since a raw one
    // would keep the backslashes as text.
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           R"({"t":1.500,"service":"events","name":"App_Open","params":{"Session_Number":"3",)"
                           R"("Player_XpLevel":"12","PlayerCoins ":"1.5k","A\"b":"line\nbreak )"
                           "\xc3\xa9\"}}",
                           R"({"t":2.000,"service":"events","name":"GameStart","params":{}})",
                       }));
    EXPECT_TRUE(FileEndsWithNewline());
}

TEST_F(AnalyticsClientsTest, DesignAnalyticsWritesDesignProgressionAndAdEvents) {
    DesignAnalytics design(writer, clock);
    ASSERT_TRUE(design.Initialize("game-key", kSecret));
    now = 0.25;
    // Without a value the `value` member is left out altogether; the 5.0f of the next call is
    // written as 5.
    EXPECT_TRUE(design.NewDesignEvent("SceneLoaded_Init"));
    EXPECT_TRUE(design.NewDesignEvent("PlayerCar_Unlocked", 5.0f));
    EXPECT_TRUE(design.NewProgressionEvent(DesignAnalytics::ProgressionStatus::Start, "Player_XP", 7));
    EXPECT_TRUE(design.NewAdEvent(DesignAnalytics::AdAction::RewardReceived, DesignAnalytics::AdType::RewardedVideo,
                                  "mediation", "DOUBLE_EARNINGS"));
    // Placement text is copied letter for letter, so the expected line repeats this spelling.
    EXPECT_TRUE(design.NewAdEvent(DesignAnalytics::AdAction::FailedShow, DesignAnalytics::AdType::Interstitial,
                                  "mediation", "Interstetial"));
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           R"({"t":0.250,"service":"design","kind":"design","name":"SceneLoaded_Init"})",
                           R"({"t":0.250,"service":"design","kind":"design","name":"PlayerCar_Unlocked","value":5})",
                           R"({"t":0.250,"service":"design","kind":"progression","status":"Start","name":"Player_XP",)"
                           R"("score":7})",
                           R"({"t":0.250,"service":"design","kind":"ad","action":"RewardReceived",)"
                           R"("adType":"RewardedVideo","network":"mediation","placement":"DOUBLE_EARNINGS"})",
                           R"({"t":0.250,"service":"design","kind":"ad","action":"FailedShow",)"
                           R"("adType":"Interstitial","network":"mediation","placement":"Interstetial"})",
                       }));
    // Names that do not occur in the lines above.
    EXPECT_STREQ(DesignAnalytics::Name(DesignAnalytics::ProgressionStatus::Complete), "Complete");
    EXPECT_STREQ(DesignAnalytics::Name(DesignAnalytics::ProgressionStatus::Fail), "Fail");
    EXPECT_STREQ(DesignAnalytics::Name(DesignAnalytics::AdAction::Show), "Show");
    EXPECT_STREQ(DesignAnalytics::Name(DesignAnalytics::AdAction::Clicked), "Clicked");
}

TEST_F(AnalyticsClientsTest, SessionRecorderWritesStartAndStopOnce) {
    SessionRecorder recorder(writer, clock);
    ASSERT_TRUE(recorder.Initialize(kSecret));
    now = 3.0;
    recorder.StartRecording();
    // Repeated calls write nothing: the file must end up with one start and one stop, each at the
    // time of the first call.
    recorder.StartRecording();
    EXPECT_TRUE(recorder.IsRecording());
    now = 4.125;
    recorder.StopRecording();
    recorder.StopRecording();
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           R"({"t":3.000,"service":"recorder","kind":"start"})",
                           R"({"t":4.125,"service":"recorder","kind":"stop"})",
                       }));
}

TEST_F(AnalyticsClientsTest, MissingKeysStopTheClientsAndKeysAreNeverShown) {
    LogCapture log;
    EventRecorder events(writer, clock);
    DesignAnalytics design(writer, clock);
    SessionRecorder recorder(writer, clock);
    EXPECT_FALSE(events.Init(""));
    EXPECT_FALSE(design.Initialize(kSecret, ""));
    EXPECT_FALSE(design.Initialize("", kSecret));
    EXPECT_FALSE(recorder.Initialize(""));
    // After a refused initialisation the clients turn work away: the record calls return false,
    // StartRecording() leaves recording off, and the file gets no line.
    EXPECT_FALSE(events.Record("App_Open"));
    EXPECT_FALSE(design.NewDesignEvent("App_Open"));
    recorder.StartRecording();
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(log.Contains("EventRecorder - no API key given"));
    EXPECT_TRUE(log.Contains("DesignAnalytics - no secret key given"));
    EXPECT_TRUE(log.Contains("DesignAnalytics - no game key given"));
    EXPECT_TRUE(log.Contains("SessionRecorder - no project key given"));

    // A client can be initialised again after a refusal. Verbose logging is on, so the search of
    // the log also covers what is logged at that level.
    ASSERT_TRUE(events.Init(kSecret, {.logging = true, .logLevel = EventRecorder::LogLevel::Verbose}));
    ASSERT_TRUE(design.Initialize(kSecret, kSecret));
    ASSERT_TRUE(recorder.Initialize(kSecret));
    events.Record("App_Open", {{"k", "v"}});
    design.NewDesignEvent("App_Open");
    recorder.StartRecording();
    // One line from each of the three clients, through the writer they share.
    EXPECT_EQ(Lines().size(), 3u);
    EXPECT_EQ(TempDir::Read(writer.FilePath()).find(kSecret), std::string::npos);
    EXPECT_EQ(log.Count(kSecret), 0u);
}

TEST_F(AnalyticsClientsTest, UnwritableDirectoryIsReportedOnceAndRetried) {
    // This directory does not exist yet. Building the writer and Init() still succeed; the failure
    // first shows in Record().
    JsonLinesWriter broken(dir.File("not-yet"));
    EventRecorder events(broken, clock);
    ASSERT_TRUE(events.Init(kSecret));
    LogCapture log;
    EXPECT_FALSE(events.Record("A"));
    EXPECT_FALSE(events.Record("B"));
    EXPECT_EQ(log.Count("JsonLinesWriter - cannot write"), 1u);
    // From here on a write can work, and the same writer must pick that up without being rebuilt.
    std::filesystem::create_directory(dir.File("not-yet"));
    EXPECT_TRUE(events.Record("C"));
    EXPECT_NE(TempDir::Read(broken.FilePath()).find(R"("name":"C")"), std::string::npos);
}

}  // namespace
