/*
 * Runs the save tool's entry point inside the test process and checks its exit code and both
 * output streams. The cases cover dump against the JSON twins, check on sound, damaged and odd
 * files, and wrong command lines. Together they pin the exit codes: 0 for success, 1 for a file
 * that fails the check, 2 for a usage error.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include <sstream>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "game/state/SaveCodec.h"
#include "tools/save/SaveTool.h"

using namespace save_test;
namespace fs = std::filesystem;

namespace {

struct ToolRun {
    int code;
    std::string out, err;
};

// The arguments start with the command; no program name goes in front.
ToolRun Tool(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = SaveTool::Run(args, out, err);
    return {code, out.str(), err.str()};
}

}  // namespace

TEST(SaveToolTest, DumpPrintsTheRecordsInTheReferenceShape) {
    for (const char* name : {"first-launch", "in-progress", "edge-values", "stale-tail"}) {
        const ToolRun r = Tool({"dump", SaveFilesDir() + "/" + name + ".bin"});
        EXPECT_EQ(r.code, 0) << name << r.err;
        // The comparison is of raw text, so spacing, key order and line ends of the dump count
        // too, not just the values.
        EXPECT_EQ(r.out, ReadText(SaveFilesDir() + "/" + name + ".json")) << name;
    }
}

TEST(SaveToolTest, DumpEscapesTextsSoTheOutputStaysJson) {
    ScratchDir dir;
    SaveRecords r;
    // Holds a quote, a backslash, a newline and a control character, which JSON does not allow to
    // stand bare inside a string.
    r.playerData.playerName = "Al \"The Wheel\" \\ Jr.\n\x01";
    WriteBytes(dir.File("odd.bin"), SaveCodec::Encode(r));
    const ToolRun run = Tool({"dump", dir.File("odd.bin")});
    // Stops here on failure, since parsing a failed dump would only throw and hide the tool's own
    // message.
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(Json::Parse(run.out)["playerData"]["playerName"].Str(), *r.playerData.playerName);
}

TEST(SaveToolTest, CheckTellsGoodFilesFromBadOnes) {
    const ToolRun good = Tool({"check", SaveFilesDir() + "/in-progress.bin"});
    EXPECT_EQ(good.code, 0) << good.err;
    const ToolRun stale = Tool({"check", SaveFilesDir() + "/stale-tail.bin"});
    EXPECT_EQ(stale.code, 0) << stale.err;
    // Stale bytes do not fail the check, but the tool must mention them on its normal output.
    EXPECT_NE(stale.out.find("ignored"), std::string::npos);

    for (const char* name : {"damaged-empty", "damaged-truncated"}) {
        const ToolRun bad = Tool({"check", SaveFilesDir() + "/" + name + ".bin"});
        EXPECT_EQ(bad.code, 1) << name;
        EXPECT_NE(bad.err.find("unreadable"), std::string::npos) << bad.err;
    }
    EXPECT_EQ(Tool({"check", SaveFilesDir() + "/no-such-file.bin"}).code, 1);

    // A file the game would have to correct is not good either.
    ScratchDir dir;
    // Starts from records of a file that passes above, so the one changed field is what makes the
    // check fail.
    SaveRecords r = ReferenceRecords("in-progress");
    r.playerData.playerLevel = -1;
    WriteBytes(dir.File("odd.bin"), SaveCodec::Encode(r));
    const ToolRun odd = Tool({"check", dir.File("odd.bin")});
    EXPECT_EQ(odd.code, 1);
    EXPECT_NE(odd.err.find("playerLevel"), std::string::npos) << odd.err;
}

TEST(SaveToolTest, CheckNamesWhatStandsInTheFilesPlaceWithoutWaitingOnIt) {
    ScratchDir dir;
    // Opening a FIFO for plain reading blocks until a writer appears, so a tool that simply opened
    // the path would hang this test.
    ASSERT_EQ(::mkfifo(dir.File("fifo.bin").c_str(), 0600), 0);  // nobody ever writes to it
    fs::create_directory(dir.File("folder.bin"));
    SaveRecords partial;
    std::vector<uint8_t> bytes = SaveCodec::Encode(partial);
    // This name and its replacement are both nine characters long, so the encoding keeps its size.
    const std::string_view from = "isSoundOn";
    std::copy(std::string_view("isSoundOf").begin(), std::string_view("isSoundOf").end(),
              std::search(bytes.begin(), bytes.end(), from.begin(), from.end()));
    WriteBytes(dir.File("partial.bin"), bytes);
    struct Case {
        std::string file;
        const char* message;
    };
    // The first three messages run from the colon to the line end, so nothing may follow the
    // reason on that line. No step creates missing.bin.
    const Case cases[] = {
        {"folder.bin", ": it is a directory\n"},
        {"fifo.bin", ": it is not a regular file\n"},
        {"missing.bin", ": no such file\n"},
        {"partial.bin", "GameSettings has no member isSoundOn"},
    };
    for (const Case& c : cases) {
        const ToolRun r = Tool({"check", dir.File(c.file)});
        EXPECT_EQ(r.code, 1) << c.file;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.file << ": " << r.err;
    }
}

TEST(SaveToolTest, UsageErrorsExitWithTwo) {
    // In order: no command, a command without its file, an unknown command, and one file too many.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {}, {"dump"}, {"show", "x.bin"}, {"check", "a.bin", "b.bin"}}) {
        const ToolRun r = Tool(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find("usage"), std::string::npos);
    }
}
