/*
 * Tests saving and loading on real files, from ordinary replacement to interrupted, missing,
 * damaged, oversized and unwritable ones, and then the correction of values out of range. Each
 * fixture test gets its own scratch folder and a SaveFile inside it. Tests either go through Save
 * and Load or put bytes straight at the save or temporary path, to stage what an earlier run may
 * have left. Failures are checked through the returned status and the captured log together.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "engine/Log.h"
#include "game/state/SaveCodec.h"
#include "game/state/SaveFile.h"
#include "game/state/SaveSanitizer.h"

using namespace save_test;
namespace fs = std::filesystem;

namespace {

class SaveFileTest : public ::testing::Test {
protected:
    // The switch is static and so shared by the whole process. TearDown turns stderr output on
    // again, or later tests would run silently.
    void SetUp() override { engine::Log::SetStderrEnabled(false); }
    void TearDown() override { engine::Log::SetStderrEnabled(true); }

    // The order of these two members matters: file takes its path from dir, so dir must be
    // constructed first. It is also destroyed last, after file.
    ScratchDir dir;
    SaveFile file{dir.File("playerData.bin")};
};

}  // namespace

TEST_F(SaveFileTest, SaveReplacesTheWholeFileThroughATemporaryFile) {
    const SaveRecords long_ = ReferenceRecords("in-progress");
    SaveRecords short_ = ReferenceRecords("first-launch");
    short_.playerData.playerName = "Al";

    // The long save has to come first. In the other order a writer that overwrote in place would
    // leave no tail, and the test would pass without proving anything.
    ASSERT_TRUE(file.Save(long_));
    ASSERT_TRUE(file.Save(short_));
    // No tail of the longer stream is left behind, and no temporary file either.
    EXPECT_EQ(ReadBytes(file.path()), SaveCodec::Encode(short_));
    EXPECT_FALSE(fs::exists(file.TempPath()));
    const LoadOutcome back = file.Load();
    ASSERT_EQ(back.status, LoadOutcome::Status::Loaded);
    EXPECT_EQ(back.records, short_);
}

TEST_F(SaveFileTest, AnInterruptedSaveLeavesThePreviousFileLoadable) {
    const SaveRecords saved = ReferenceRecords("in-progress");
    ASSERT_TRUE(file.Save(saved));
    // A crash in the middle of the next save leaves only a partial temporary file.
    std::vector<uint8_t> partial = SaveCodec::Encode(ReferenceRecords("edge-values"));
    // Half a stream has no end record, so Load could not succeed if it picked up the temporary
    // file instead of the real one.
    partial.resize(partial.size() / 2);
    WriteBytes(file.TempPath(), partial);

    const LoadOutcome back = file.Load();
    ASSERT_EQ(back.status, LoadOutcome::Status::Loaded);
    EXPECT_EQ(back.records, saved);
    // The next save must cope with the leftover temporary file already there, and must not leave
    // it behind.
    ASSERT_TRUE(file.Save(back.records));
    EXPECT_FALSE(fs::exists(file.TempPath()));
}

TEST_F(SaveFileTest, AFileWithAStaleTailLoads) {
    WriteBytes(file.path(), Reference("stale-tail"));
    const LoadOutcome back = file.Load();
    ASSERT_EQ(back.status, LoadOutcome::Status::Loaded);
    EXPECT_EQ(back.records, ReferenceRecords("stale-tail"));
    EXPECT_TRUE(back.corrections.empty());
}

TEST_F(SaveFileTest, AMissingFileIsAbsentAndStaysAbsent) {
    EXPECT_EQ(file.Load().status, LoadOutcome::Status::Absent);
    // Loading only looks: it must not create an empty save, nor a kept copy of a file that never
    // existed.
    EXPECT_FALSE(fs::exists(file.path()));
    EXPECT_FALSE(fs::exists(file.DamagedPath()));
}

TEST_F(SaveFileTest, ADamagedFileIsKeptAsideBeforeAnythingCanOverwriteIt) {
    for (const char* name : {"damaged-truncated", "damaged-empty"}) {  // the newest replaces the older
        SCOPED_TRACE(name);
        const std::vector<uint8_t> damaged = Reference(name);
        WriteBytes(file.path(), damaged);
        // The capture is made inside the loop and before Load, so each round is judged by the
        // lines of its own load.
        engine::LogCapture log;
        const LoadOutcome outcome = file.Load();
        EXPECT_EQ(outcome.status, LoadOutcome::Status::Unreadable);
        EXPECT_FALSE(outcome.reason.empty());
        // The damaged file is moved, not copied, so its name is free and the next save cannot
        // destroy the only copy.
        EXPECT_FALSE(fs::exists(file.path()));
        EXPECT_EQ(ReadBytes(file.DamagedPath()), damaged);
        EXPECT_TRUE(log.Contains("damaged save file kept at " + file.DamagedPath())) << testing::PrintToString(log.Lines());
    }
    // The first save then writes a new file and leaves the kept bytes alone.
    ASSERT_TRUE(file.Save(SaveRecords{}));
    EXPECT_EQ(file.Load().status, LoadOutcome::Status::Loaded);
    EXPECT_TRUE(fs::exists(file.DamagedPath()));
}

TEST_F(SaveFileTest, AFileFarLargerThanAnySaveIsNotReadButKeptAside) {
    std::vector<uint8_t> huge = Reference("in-progress");
    // The stream at the front is valid and a tail alone does not stop a load, so only the size,
    // one byte over the limit, can make this file unreadable.
    huge.resize(SaveFile::kMaxFileSize + 1, 0);  // a valid stream, then a tail too long to be a save
    WriteBytes(file.path(), huge);
    const LoadOutcome outcome = file.Load();
    EXPECT_EQ(outcome.status, LoadOutcome::Status::Unreadable);
    EXPECT_NE(outcome.reason.find("larger than any save"), std::string::npos) << outcome.reason;
    EXPECT_EQ(fs::file_size(file.DamagedPath()), huge.size());
}

TEST_F(SaveFileTest, ASaveThatCannotBeWrittenIsLoggedAndReported) {
    // Save does not create the folder, so a path inside a missing one is a simple way to make
    // writing fail.
    SaveFile nowhere(dir.File("missing-folder/playerData.bin"));
    engine::LogCapture log;
    EXPECT_FALSE(nowhere.Save(SaveRecords{}));
    EXPECT_TRUE(log.Contains("SaveFile - cannot save"));
}

TEST_F(SaveFileTest, ValuesTheTablesCannotIndexAreBroughtIntoRangeAndLogged) {
    // One table row: damage spoils a single field, expect checks its value after loading, and note
    // is text the log must contain. The lambdas capture nothing, which lets them be stored as
    // plain function pointers.
    struct Case {
        const char* what;
        void (*damage)(PlayerData&);
        void (*expect)(const PlayerData&);
        const char* note;
    };
    // Values are corrected in two ways. An unknown slot model becomes -1, an empty slot, so 40
    // does not turn into model 39; the other fields go to the nearest limit, as 1000 becomes 39
    // and -5 becomes 0. Notes without a number belong to rows whose value comes from a constant.
    const Case cases[] = {
        {"slot model too high", [](PlayerData& p) { p.slotData[1].slotItemId = 40; },
         [](const PlayerData& p) { EXPECT_EQ(p.slotData[1].slotItemId, -1); }, "slotData[1] holds unknown model 40"},
        {"slot model below empty", [](PlayerData& p) { p.slotData[0].slotItemId = -2; },
         [](const PlayerData& p) { EXPECT_EQ(p.slotData[0].slotItemId, -1); }, "slotData[0] holds unknown model -2"},
        {"unlocked model too high", [](PlayerData& p) { p.playerUnlockedCarIndex = 1000; },
         [](const PlayerData& p) { EXPECT_EQ(p.playerUnlockedCarIndex, 39); }, "playerUnlockedCarIndex 1000"},
        {"unlocked model negative", [](PlayerData& p) { p.playerUnlockedCarIndex = -1; },
         [](const PlayerData& p) { EXPECT_EQ(p.playerUnlockedCarIndex, 0); }, "playerUnlockedCarIndex -1"},
        {"level negative", [](PlayerData& p) { p.playerLevel = -5; },
         [](const PlayerData& p) { EXPECT_EQ(p.playerLevel, 0); }, "playerLevel -5"},
        {"level past the table", [](PlayerData& p) { p.playerLevel = kMaxPlayerLevel + 1; },
         [](const PlayerData& p) { EXPECT_EQ(p.playerLevel, kMaxPlayerLevel); }, "playerLevel"},
        {"negative slot count", [](PlayerData& p) { p.playerOwnedSlots = -3; },
         [](const PlayerData& p) { EXPECT_EQ(p.playerOwnedSlots, 0); }, "playerOwnedSlots -3"},
        {"avatar past the pictures", [](PlayerData& p) { p.playerAvatarIndex = kAvatarCount; },
         [](const PlayerData& p) { EXPECT_EQ(p.playerAvatarIndex, kAvatarCount - 1); }, "playerAvatarIndex"},
        {"avatar negative", [](PlayerData& p) { p.playerAvatarIndex = -1; },
         [](const PlayerData& p) { EXPECT_EQ(p.playerAvatarIndex, 0); }, "playerAvatarIndex -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveRecords r = ReferenceRecords("in-progress");
        c.damage(r.playerData);
        // Save writes the bad value as it stands; the correction happens on loading. The log
        // capture starts after this line, so it holds only what Load reports.
        ASSERT_TRUE(file.Save(r));
        engine::LogCapture log;
        const LoadOutcome back = file.Load();
        ASSERT_EQ(back.status, LoadOutcome::Status::Loaded);
        c.expect(back.records.playerData);
        // Each row starts from a new copy of the reference with one field spoiled, so more than
        // one correction would mean that a valid value was touched as well.
        ASSERT_EQ(back.corrections.size(), 1u);
        EXPECT_EQ(log.Count("SaveFile - corrected: "), 1u);
        EXPECT_TRUE(log.Contains(c.note)) << testing::PrintToString(log.Lines());
        // Nothing else changed.
        SaveRecords expected = r;
        expected.playerData = back.records.playerData;
        EXPECT_EQ(back.records, expected);
    }
}

TEST(SaveSanitizerTest, ValuesInRangeAndAmountsAreNeverChanged) {
    SaveRecords r = ReferenceRecords("edge-values");  // extreme amounts, counter at its limit
    // The slots hold the values at the edges of the valid range: -1 for empty, 0 for the first
    // model and 39 for the last. The fields below are set to their own limits in the same way.
    r.playerData.slotData = RecordList<SlotData>({SlotData{-1}, SlotData{0}, SlotData{39}}, 4);
    r.playerData.playerUnlockedCarIndex = 39;
    r.playerData.playerLevel = kMaxPlayerLevel;
    r.playerData.playerOwnedSlots = 0;
    r.playerData.playerAvatarIndex = kAvatarCount - 1;
    // A negative amount stays as it is: only values used as an index, level or count have a range.
    r.playerData.spinWheelCash = -7;
    // Sanitize changes the records in place, so the comparison needs a copy made beforehand.
    const SaveRecords before = r;
    EXPECT_TRUE(SaveSanitizer::Sanitize(r).empty());
    EXPECT_EQ(r, before);

    // The limits are parameters: a smaller table makes the same level out of range.
    GameLimits small;
    small.maxPlayerLevel = 10;
    // Only the level limit differs from the defaults, so a single correction is expected, bringing
    // the level from kMaxPlayerLevel down to 10.
    EXPECT_EQ(SaveSanitizer::Sanitize(r, small).size(), 1u);
    EXPECT_EQ(r.playerData.playerLevel, 10);
}
