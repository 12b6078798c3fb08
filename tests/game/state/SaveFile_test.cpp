#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "SaveTestSupport.h"
#include "engine/Log.h"
#include "game/state/SaveCodec.h"
#include "game/state/SaveFile.h"
#include "game/state/SaveSanitizer.h"

using namespace save_test;
namespace fs = std::filesystem;

namespace {

std::set<std::string> Names(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetStderrEnabled(false); }
    void TearDown() override { engine::Log::SetStderrEnabled(true); }

    ScratchDir dir;
    SaveFile file{dir.File("playerData.bin")};
};

// All copies of one test are kept in the same second, so their names differ only by number.
SaveFile::Options FixedTime() {
    SaveFile::Options o;
    o.wallSeconds = [] { return int64_t{1798200000}; };  // 2026-12-25 ...
    return o;
}

}  // namespace

TEST_F(SaveFileTest, SaveReplacesTheWholeFileThroughATemporaryFile) {
    const SaveRecords long_ = ReferenceRecords("in-progress");
    SaveRecords short_ = ReferenceRecords("first-launch");
    short_.playerData.playerName = "Al";

    ASSERT_TRUE(file.Save(long_));
    ASSERT_TRUE(file.Save(short_));
    // No tail of the longer stream is left behind, and no temporary file either (but for the one
    // made ahead for the next save, gone when saving stops).
    EXPECT_EQ(ReadBytes(file.path()), SaveCodec::Encode(short_));
    const LoadOutcome back = file.Load();
    ASSERT_EQ(back.status, LoadOutcome::Status::Loaded);
    EXPECT_EQ(back.records, short_);
    EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"playerData.bin"});
    EXPECT_EQ(file.Health().state, SaveHealth::State::Saving);
}

TEST_F(SaveFileTest, TemporaryFilesOfAnInterruptedRunAreRemovedAndThePreviousFileLoads) {
    const SaveRecords saved = ReferenceRecords("in-progress");
    ASSERT_TRUE(file.Save(saved));
    // A crash in the middle of the next save leaves only a partial temporary file.
    std::vector<uint8_t> partial = SaveCodec::Encode(ReferenceRecords("edge-values"));
    partial.resize(partial.size() / 2);
    WriteBytes(dir.File("playerData.bin.tmp-Ab12Cd"), partial);
    WriteBytes(dir.File("playerData.bin.tmp"), partial);  // the name older versions used
    WriteBytes(dir.File("other.bin.tmp-Ab12Cd"), partial);  // not ours

    const LoadOutcome back = file.Load();
    ASSERT_EQ(back.status, LoadOutcome::Status::Loaded);
    EXPECT_EQ(back.records, saved);
    EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"playerData.bin", "other.bin.tmp-Ab12Cd"}));
}

TEST_F(SaveFileTest, AFileWithAStaleTailLoadsAndIsNotCopied) {
    WriteBytes(file.path(), Reference("stale-tail"));
    const LoadOutcome back = file.Load();
    ASSERT_EQ(back.status, LoadOutcome::Status::Loaded);
    EXPECT_EQ(back.records, ReferenceRecords("stale-tail"));
    EXPECT_TRUE(back.corrections.empty());
    EXPECT_TRUE(back.replaced.empty());
    EXPECT_TRUE(file.KeptCopies().empty());
}

TEST_F(SaveFileTest, AMissingFileIsAbsentAndStaysAbsent) {
    EXPECT_EQ(file.Load().status, LoadOutcome::Status::Absent);
    EXPECT_TRUE(Names(dir.Path()).empty());
}

TEST_F(SaveFileTest, DamagedFilesAreMovedAsideWithTheTimeInTheirNamesTheNewestTenKept) {
    SaveFile timed(file.path(), FixedTime());
    std::vector<std::vector<uint8_t>> written;
    for (int i = 0; i < 11; ++i) {
        std::vector<uint8_t> damaged = Reference("damaged-truncated");
        damaged.push_back(static_cast<uint8_t>(i));  // each copy tells which it was
        WriteBytes(file.path(), damaged);
        written.push_back(damaged);
        engine::LogCapture log;
        const LoadOutcome outcome = timed.Load();
        ASSERT_EQ(outcome.status, LoadOutcome::Status::Damaged);
        EXPECT_FALSE(outcome.reason.empty());
        EXPECT_FALSE(fs::exists(file.path()));
        EXPECT_EQ(ReadBytes(outcome.keptPath), damaged);
        EXPECT_TRUE(log.Contains("damaged save file kept at " + outcome.keptPath)) << testing::PrintToString(log.Lines());
        EXPECT_EQ(timed.Health().state, SaveHealth::State::Saving);
    }
    const std::vector<std::string> kept = timed.KeptCopies();
    ASSERT_EQ(kept.size(), SaveFile::kMaxKeptCopies);
    EXPECT_EQ(kept.front(), "playerData.bin.20261225T120000Z-01.damaged");  // the first (-00) went
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(ReadBytes(dir.File(kept[i])), written[i + 1]) << kept[i];

    // The first save then writes a new file and leaves the kept bytes alone.
    ASSERT_TRUE(timed.Save(SaveRecords{}));
    EXPECT_EQ(timed.Load().status, LoadOutcome::Status::Loaded);
    EXPECT_EQ(timed.KeptCopies(), kept);
}

TEST_F(SaveFileTest, ADamagedFileThatCannotBeKeptAsideIsLeftAloneAndNothingIsSaved) {
    SaveFile timed(file.path(), FixedTime());
    // Every name a copy could take this second is taken, by directories.
    WriteBytes(file.path(), Reference("damaged-truncated"));
    ASSERT_EQ(timed.Load().status, LoadOutcome::Status::Damaged);
    const std::string firstCopy = timed.KeptCopies().at(0);
    for (int n = 1; n < 100; ++n) {
        std::string name = firstCopy;
        name.replace(name.find("-00."), 4, (n < 10 ? "-0" : "-") + std::to_string(n) + ".");
        fs::create_directory(dir.File(name));
    }
    fs::remove(dir.File(firstCopy));
    fs::create_directory(dir.File(firstCopy));

    const std::vector<uint8_t> damaged = Reference("damaged-empty");
    WriteBytes(file.path(), damaged);
    engine::LogCapture log;
    const LoadOutcome outcome = timed.Load();
    EXPECT_EQ(outcome.status, LoadOutcome::Status::Damaged);
    EXPECT_TRUE(outcome.keptPath.empty());
    EXPECT_EQ(timed.Health().state, SaveHealth::State::Off);
    EXPECT_TRUE(log.Contains("progress cannot be saved")) << testing::PrintToString(log.Lines());
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(timed.Save(ReferenceRecords("in-progress")));
    EXPECT_EQ(ReadBytes(file.path()), damaged);
    EXPECT_EQ(Names(dir.Path()).size(), 101u);  // the file and the hundred names: nothing new
}

TEST_F(SaveFileTest, AFileThatCannotBeReadIsLeftExactlyAsItIsAndNothingIsSaved) {
    const std::vector<uint8_t> stored = Reference("in-progress");
    struct Case {
        const char* what;
        void (*make)(const std::string& path, const std::vector<uint8_t>& stored);
        const char* reason;
    };
    const Case cases[] = {
        {"a directory", [](const std::string& p, const std::vector<uint8_t>&) { fs::create_directory(p); },
         "it is a directory"},
        {"a FIFO", [](const std::string& p, const std::vector<uint8_t>&) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "not a regular file"},
        {"too large",
         [](const std::string& p, const std::vector<uint8_t>& s) {
             std::vector<uint8_t> huge = s;  // a valid stream, then a tail too long to be a save
             huge.resize(SaveFile::kMaxFileSize + 1, 0);
             WriteBytes(p, huge);
         },
         "larger than any save"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir d;
        SaveFile f(d.File("playerData.bin"));
        c.make(f.path(), stored);
        const auto before = fs::status(f.path()).type();
        const auto size = fs::is_regular_file(f.path()) ? fs::file_size(f.path()) : 0;
        engine::LogCapture log;
        const LoadOutcome outcome = f.Load();  // must not block on the FIFO
        EXPECT_EQ(outcome.status, LoadOutcome::Status::Unavailable);
        EXPECT_NE(outcome.reason.find(c.reason), std::string::npos) << outcome.reason;
        EXPECT_TRUE(log.Contains("progress cannot be saved")) << testing::PrintToString(log.Lines());
        EXPECT_EQ(f.Health().state, SaveHealth::State::Off);
        for (int i = 0; i < 5; ++i) EXPECT_FALSE(f.Save(ReferenceRecords("first-launch")));
        f.Flush();
        EXPECT_EQ(fs::status(f.path()).type(), before);
        if (size) {
            EXPECT_EQ(fs::file_size(f.path()), size);
        }
        EXPECT_EQ(Names(d.Path()), std::set<std::string>{"playerData.bin"});
    }
}

TEST_F(SaveFileTest, AFileThatCannotBeOpenedForLackOfDescriptorsIsLeftAlone) {
    const std::vector<uint8_t> stored = Reference("in-progress");
    WriteBytes(file.path(), stored);
    LoadOutcome outcome;
    {
        // Use up every descriptor the process may open, under a low limit.
        rlimit old{};
        ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
        rlimit low = old;
        low.rlim_cur = 256;
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
        std::vector<int> held;
        for (int fd; (fd = ::dup(0)) >= 0;) held.push_back(fd);
        outcome = file.Load();
        for (int fd : held) ::close(fd);
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &old), 0);
    }
    EXPECT_EQ(outcome.status, LoadOutcome::Status::Unavailable);
    EXPECT_NE(outcome.reason.find("cannot open it"), std::string::npos) << outcome.reason;
    // Descriptors are back, but this run still writes nothing.
    EXPECT_FALSE(file.Save(ReferenceRecords("first-launch")));
    EXPECT_EQ(ReadBytes(file.path()), stored);
    EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"playerData.bin"});
}

TEST_F(SaveFileTest, AFileThePlayerMayNotReadIsLeftAlone) {
    const std::vector<uint8_t> stored = Reference("in-progress");
    WriteBytes(file.path(), stored);
    ASSERT_EQ(::chmod(file.path().c_str(), 0), 0);
    // Root reads everything: the load then runs in a child as an ordinary user, in a directory
    // it could write to.
    const bool root = ::geteuid() == 0;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
    const pid_t child = root ? ::fork() : 0;
    ASSERT_GE(child, 0);
    if (child == 0) {
        int code = 0;
        if (root) {
            const passwd* nobody = ::getpwnam("nobody");
            if (!nobody || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) ::_exit(10);
        }
        SaveFile f(file.path());
        const LoadOutcome outcome = f.Load();
        if (outcome.status != LoadOutcome::Status::Unavailable) code = 11;
        else if (outcome.reason.find("Permission denied") == std::string::npos) code = 12;
        else if (f.Save(ReferenceRecords("first-launch"))) code = 13;
        if (root) ::_exit(code);
        EXPECT_EQ(code, 0);
    } else {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    ASSERT_EQ(::chmod(file.path().c_str(), 0600), 0);
    EXPECT_EQ(ReadBytes(file.path()), stored);
    EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"playerData.bin"});
}

TEST_F(SaveFileTest, ASaveSurvivesTheProcessBeingKilledAtAnyMoment) {
    // A child saves as fast as it can, each save one more coin; it is killed at a random point
    // of its saving. The kill's moment is counted from when the child is ready to save, not from
    // the fork: on a busy machine a child may take longer than the whole delay to get there.
    std::mt19937 random(12345);
    int64_t lastMoney = -1;  // what the file held after the last kill; -1 while there is no file
    int killedWhileSaving = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            engine::Log::SetStderrEnabled(true);  // why a save failed, should one
            SaveFile f(file.path());
            LoadOutcome start = f.Load();
            SaveRecords r = start.status == LoadOutcome::Status::Loaded ? start.records : ReferenceRecords("in-progress");
            if (::write(ready[1], "r", 1) != 1) ::_exit(2);
            for (;;) {
                ++r.playerData.money;
                if (!f.Save(r)) ::_exit(1);
            }
        }
        ::close(ready[1]);
        char byte = 0;
        pollfd p{ready[0], POLLIN, 0};
        const bool started = ::poll(&p, 1, 60000) == 1 && ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        if (started) std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(started) << "the child did not get ready to save within a minute";
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped saving by itself";

        SaveFile after(file.path());
        const LoadOutcome outcome = after.Load();
        if (lastMoney < 0 && outcome.status == LoadOutcome::Status::Absent) continue;  // killed before its first save
        ASSERT_EQ(outcome.status, LoadOutcome::Status::Loaded) << outcome.reason;
        EXPECT_TRUE(outcome.replaced.empty());
        EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"playerData.bin"});  // no temporary file stays
        // The last save stays: never an older version than the one the child started from.
        const int64_t money = outcome.records.playerData.money;
        EXPECT_GE(money, lastMoney);
        if (money > lastMoney) ++killedWhileSaving;
        lastMoney = money;
    }
    // Most kills land in the middle of saving; a run where none did proved nothing.
    EXPECT_GT(killedWhileSaving, 0);
}

TEST_F(SaveFileTest, TheDiskFlushRunsAtMostOncePerIntervalAndWhenAskedFor) {
    // A full board, time scaled down: an interval of 20 ms stands for one second, and a save
    // every 2.5 ms for eight saves a second. The game plays for at least 1.2 s (a minute) and
    // until the thread has flushed 20 times by itself; how long a flush takes is the disk's
    // business (a busy disk takes tens of milliseconds), so the bound is counted against the
    // time that passed, not against a fixed number.
    SaveFile::Options o;
    o.flushInterval = std::chrono::milliseconds(20);
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    SaveFile f(file.path(), o);
    const SaveRecords r = ReferenceRecords("in-progress");
    const auto giveUp = start + std::chrono::seconds(60);
    int saves = 0;
    uint64_t flushes = 0;
    while (Clock::now() - start < std::chrono::milliseconds(1200) || flushes < 20) {
        ASSERT_LT(Clock::now(), giveUp) << flushes << " flushes in " << saves << " saves: none while the game plays";
        ASSERT_TRUE(f.Save(r));
        ++saves;
        std::this_thread::sleep_for(std::chrono::microseconds(2500));
        flushes = f.FlushCount();
    }
    // Each flush starts an interval or more after the previous one ended.
    const auto elapsed = Clock::now() - start;
    EXPECT_LE(flushes, 1 + static_cast<uint64_t>(elapsed / o.flushInterval)) << saves << " saves";
    // A pause waits for what is not on the disk yet (a flush may be under way for an older
    // version: two at most); nothing new, no flush.
    f.Flush();
    const uint64_t afterPause = f.FlushCount();
    EXPECT_LE(afterPause, flushes + 2);
    f.Flush();
    EXPECT_EQ(f.FlushCount(), afterPause);
    ASSERT_TRUE(f.Save(r));
    f.Flush();
    EXPECT_EQ(f.FlushCount(), afterPause + 1);
}

TEST_F(SaveFileTest, ASaveThatKeepsFailingIsLoggedOnceAMinuteAndRecovers) {
    double now = 0;
    SaveFile::Options o;
    o.steadySeconds = [&now] { return now; };
    SaveFile f(dir.File("later/playerData.bin"), o);  // the directory is missing
    engine::LogCapture log;
    for (int i = 0; i < 720; ++i) {  // 90 s at eight saves a second
        EXPECT_FALSE(f.Save(SaveRecords{}));
        now += 0.125;
    }
    EXPECT_EQ(log.Count("SaveFile - cannot save"), 1u) << testing::PrintToString(log.Lines());
    EXPECT_TRUE(log.Contains("progress is not being saved until saving works again"));
    EXPECT_EQ(log.Count("SaveFile - still cannot save"), 1u);
    EXPECT_TRUE(log.Contains("480 more saves failed")) << testing::PrintToString(log.Lines());
    EXPECT_EQ(f.Health().state, SaveHealth::State::Failing);

    fs::create_directory(dir.File("later"));
    EXPECT_TRUE(f.Save(SaveRecords{}));
    EXPECT_TRUE(log.Contains("saving works again after 720 failed saves"));
    EXPECT_EQ(f.Health().state, SaveHealth::State::Saving);
    EXPECT_EQ(f.Load().status, LoadOutcome::Status::Loaded);
}

TEST_F(SaveFileTest, ValuesTheTablesCannotIndexAreBroughtIntoRangeAndTheStoredFileIsKept) {
    struct Case {
        const char* what;
        void (*damage)(PlayerData&);
        void (*expect)(const PlayerData&);
        const char* note;
    };
    const Case cases[] = {
        {"slot model too high", [](PlayerData& p) { p.slotData[1].slotItemId = 8388613; },
         [](const PlayerData& p) { EXPECT_EQ(p.slotData[1].slotItemId, -1); }, "slotData[1] holds unknown model 8388613"},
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
        ScratchDir d;
        SaveFile f(d.File("playerData.bin"));
        SaveRecords r = ReferenceRecords("in-progress");
        c.damage(r.playerData);
        ASSERT_TRUE(f.Save(r));
        const std::vector<uint8_t> stored = ReadBytes(f.path());
        engine::LogCapture log;
        const LoadOutcome back = f.Load();
        ASSERT_EQ(back.status, LoadOutcome::Status::Loaded);
        c.expect(back.records.playerData);
        ASSERT_EQ(back.corrections.size(), 1u);
        EXPECT_EQ(log.Count("SaveFile - corrected: "), 1u);
        EXPECT_TRUE(log.Contains(c.note)) << testing::PrintToString(log.Lines());
        // Nothing else changed, and the file as stored is kept before anything rewrites it.
        SaveRecords expected = r;
        expected.playerData = back.records.playerData;
        EXPECT_EQ(back.records, expected);
        ASSERT_EQ(f.KeptCopies().size(), 1u);
        EXPECT_TRUE(f.KeptCopies()[0].ends_with(".replaced"));
        EXPECT_EQ(ReadBytes(back.keptPath), stored);
        EXPECT_EQ(ReadBytes(f.path()), stored);
    }
}

TEST(SaveSanitizerTest, ValuesInRangeAndAmountsAreNeverChanged) {
    SaveRecords r = ReferenceRecords("edge-values");  // extreme amounts, counter at its limit
    r.playerData.slotData = RecordList<SlotData>({SlotData{-1}, SlotData{0}, SlotData{39}}, 4);
    r.playerData.playerUnlockedCarIndex = 39;
    r.playerData.playerLevel = kMaxPlayerLevel;
    r.playerData.playerOwnedSlots = 0;
    r.playerData.playerAvatarIndex = kAvatarCount - 1;
    r.playerData.spinWheelCash = -7;
    const SaveRecords before = r;
    EXPECT_TRUE(SaveSanitizer::Sanitize(r).empty());
    EXPECT_EQ(r, before);

    // The limits are parameters: a smaller table makes the same level out of range.
    GameLimits small;
    small.maxPlayerLevel = 10;
    EXPECT_EQ(SaveSanitizer::Sanitize(r, small).size(), 1u);
    EXPECT_EQ(r.playerData.playerLevel, 10);
}
