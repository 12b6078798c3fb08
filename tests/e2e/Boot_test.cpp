// Boots the program headless, as a player's first and later launches, and reads what it wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/ProgramRun.h"

namespace fs = std::filesystem;

namespace {

// Twenty frames of 0.02 s make 0.4 s of game time. A second call with the same directory plays a
// later launch, on what the first one saved.
int Boot(const fs::path& dir) {
    return e2e::RunProgram({"--headless", "--fixed-dt", "0.02", "--frames", "20", "--data-dir", dir.string()}).status;
}

// Cuts the leading "t" field, which differs between runs, so that lines can be compared whole:
// {"t":1.5,"kind":"start"} becomes {"kind":"start"}. A file that cannot be opened gives no lines.
std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    static const std::regex stamp(R"(^\{"t":[^,]*,)");
    for (std::string l; std::getline(in, l);) out.push_back(std::regex_replace(l, stamp, "{"));
    return out;
}

// Binary mode keeps each byte as stored, which the comparison of the damaged save relies on.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

TEST(BootTest, FirstLaunchReportsTheStartAndRecordsTheSession) {
    const TempDir tmp;
    const fs::path dir = tmp.File("data");
    ASSERT_EQ(Boot(dir), 0);
    const std::vector<std::string> expected = {
        R"({"service":"events","name":"Scene_Loaded","params":{"Scene_Loaded":"Boot"}})",
        R"({"service":"design","kind":"design","name":"SceneLoaded_Init"})",
        R"({"service":"events","name":"App_Open","params":{"Session_Number":"1","Player_XpLevel":"1","Player_OwnerCar":"0","Player_Coins":"0","Player_Gems":"0"}})",
        R"({"service":"design","kind":"design","name":"App_Open"})",
        R"({"service":"recorder","kind":"start"})",
    };
    const auto lines = Lines(dir / "analytics.jsonl");
    // Guards the range of five taken below; further lines after the start are allowed.
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5), expected);
    EXPECT_TRUE(fs::exists(dir / "playerData.bin"));
    const std::string log = Read(dir / "redline-lot.log");
    EXPECT_NE(log.find("DataManager, Player Session Number : 1"), std::string::npos);
}

TEST(BootTest, LaterLaunchCountsOnAndNeverRecords) {
    const TempDir tmp;
    const fs::path dir = tmp.File("data");
    ASSERT_EQ(Boot(dir), 0);
    // Removed so that the lines read below come from the second launch alone.
    fs::remove(dir / "analytics.jsonl");
    ASSERT_EQ(Boot(dir), 0);
    const auto lines = Lines(dir / "analytics.jsonl");
    ASSERT_GE(lines.size(), 3u);
    // The third line is the App_Open event, as in the order the first launch's test spells out.
    EXPECT_NE(lines[2].find(R"("Session_Number":"2")"), std::string::npos) << lines[2];
    for (const auto& l : lines) EXPECT_EQ(l.find("recorder"), std::string::npos) << l;
}

TEST(BootTest, DamagedSaveRunsOnDefaultsKeepsTheBytesAndDoesNotRecord) {
    const TempDir tmp;
    const fs::path dir = tmp.File("data");
    fs::create_directories(dir);
    fs::copy_file(fs::path(RL_TEST_DATA_DIR) / "savefiles" / "damaged-truncated.bin", dir / "playerData.bin");
    // Read before the launch, while the file still holds the damaged bytes.
    const std::string damaged = Read(dir / "playerData.bin");
    ASSERT_EQ(Boot(dir), 0);
    const auto lines = Lines(dir / "analytics.jsonl");
    ASSERT_GE(lines.size(), 3u);
    // A new player's first launch reports 1; after a damaged save the number stays at 0.
    EXPECT_NE(lines[2].find(R"("Session_Number":"0")"), std::string::npos) << lines[2];
    for (const auto& l : lines) EXPECT_EQ(l.find("recorder"), std::string::npos) << l;
    // The player's bytes are kept aside, never lost.
    bool kept = false;
    // The save was copied in as playerData.bin, so a name containing "damaged" can only belong to
    // a file the launch made. Its content must match byte for byte.
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find("damaged") != std::string::npos) kept = Read(e.path()) == damaged;
    EXPECT_TRUE(kept);
}
