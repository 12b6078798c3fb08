/*
 * Runs the start-up, saving and shutdown of the game's records against real files in a scratch
 * directory. A test usually places a save file, calls Launch, and then compares three things: the
 * static records of DataManager, the file decoded again through Stored, and any copy kept beside
 * it. Because those records are static, they survive from one launch to the next within the
 * process, and tests that prove loading must first overwrite them. The last tests cover files that
 * cannot be read at all and the notice shown to the player.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "SaveTestSupport.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/platform/DataDirectory.h"
#include "game/state/DataManager.h"
#include "game/state/DataSaver.h"
#include "game/state/NrbfWriter.h"
#include "game/state/SaveCodec.h"
#include "game/state/SaveNotice_C.h"
#include "engine/ui/Text.h"

using namespace save_test;
namespace fs = std::filesystem;

namespace {

class DataManagerTest : public ::testing::Test {
protected:
    // The data directory is a process-wide setting, so the old path is remembered here and
    // restored in TearDown. It has to point at the scratch directory before the first Launch,
    // which reads and writes there.
    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        previousDir_ = engine::DataDirectory::Path();
        engine::DataDirectory::SetPath(dir.Path());
    }
    void TearDown() override {
        // The engine goes first, while the path still leads to the scratch directory, so that
        // anything written during shutdown lands there and not in the previous directory.
        engine_.reset();
        engine::DataDirectory::SetPath(previousDir_);
        engine::Log::SetStderrEnabled(true);
    }

    // One launch of the game: a new engine, and the boot scene's data manager object created.
    void Launch() {
        // Reset comes before make_unique on purpose: a plain assignment would build the new engine
        // while the old one was still alive. Tests look at the records straight after Launch
        // without running a frame, so loading, counting and the first save have to happen within
        // these calls.
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>();
        engine::GameObject* go = engine::GameObject::Create("DataManager");
        go->AddComponent<DataSaver>();
        go->AddComponent<DataManager>();
    }

    std::string SavePath() const { return dir.File("playerData.bin"); }
    // The one kept copy of the given kind in the data directory.
    std::string KeptCopy(const std::string& kind) const {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(dir.Path()))
            if (e.path().filename().string().ends_with(kind)) found.push_back(e.path().string());
        // Copies are found by the ending of their name, so the rest of the name is free to vary.
        // Exactly one match is required: a second copy fails the test just as a missing one does.
        EXPECT_EQ(found.size(), 1u) << kind;
        return found.empty() ? std::string() : found[0];
    }
    SaveRecords Stored() const {
        const DecodeResult r = SaveCodec::Decode(ReadBytes(SavePath()));
        EXPECT_TRUE(r.records) << r.error;
        // On a failed decode the test is already marked as failed; default records are returned so
        // that the caller can go on comparing without touching an empty optional.
        return r.records.value_or(SaveRecords{});
    }

    ScratchDir dir;
    std::unique_ptr<engine::Engine> engine_;

private:
    std::string previousDir_;
};

}  // namespace

TEST_F(DataManagerTest, FirstLaunchCreatesTheFileWithLaunchCounterOne) {
    engine::LogCapture log;
    Launch();
    EXPECT_EQ(DataManager::playerData.playerSessionNumber, 1);
    EXPECT_TRUE(log.Contains("DataSaver - " + dir.Path()));
    EXPECT_TRUE(log.Contains("DataManager, Player Session Number : 1"));

    SaveRecords expected;
    expected.playerData.playerSessionNumber = 1;
    // Comparing whole files byte for byte catches any field that start-up changes besides the
    // counter.
    EXPECT_EQ(ReadBytes(SavePath()), SaveCodec::Encode(expected));
    EXPECT_EQ(Stored().playerData.slotData.capacity(), 0);
}

TEST_F(DataManagerTest, EachLaunchReadsTheStoredRecordsAndCountsItself) {
    Launch();
    DataManager::playerData.money = 1234;
    DataManager::gameSettings.isSoundOn = false;
    DataManager::SaveData();
    // Without this reset the 1234 would still be in memory, and the money check would pass even if
    // the launch loaded nothing.
    DataManager::playerData = PlayerData{};  // what the next process starts with

    Launch();
    EXPECT_EQ(DataManager::playerData.playerSessionNumber, 2);
    EXPECT_EQ(DataManager::playerData.money, 1234);
    EXPECT_FALSE(DataManager::gameSettings.isSoundOn);
    EXPECT_EQ(Stored().playerData.playerSessionNumber, 2);  // saved at once
}

TEST_F(DataManagerTest, AGameInProgressLoadsAsStored) {
    WriteBytes(SavePath(), Reference("in-progress"));
    Launch();
    // Loading may change nothing except the launch counter, so the expected records are the stored
    // ones with that single field raised by one. The same records must then be in memory and in
    // the file.
    SaveRecords expected = ReferenceRecords("in-progress");
    expected.playerData.playerSessionNumber += 1;
    EXPECT_EQ(DataManager::playerData, expected.playerData);
    EXPECT_EQ(DataManager::upgradableItems, expected.upgradableItems);
    EXPECT_EQ(DataManager::gameSettings, expected.gameSettings);
    EXPECT_EQ(Stored(), expected);
}

TEST_F(DataManagerTest, TheLaunchCounterStopsAtItsLimit) {
    WriteBytes(SavePath(), Reference("edge-values"));
    Launch();
    // One more than this value would overflow a signed 32-bit counter, so counting has to stop
    // here. The two 64-bit extremes below must come through loading unchanged.
    EXPECT_EQ(DataManager::playerData.playerSessionNumber, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(DataManager::playerData.money, std::numeric_limits<int64_t>::max());
    EXPECT_EQ(DataManager::playerData.gems, std::numeric_limits<int64_t>::min());
}

TEST_F(DataManagerTest, ADamagedFileLeavesTheLaunchOnFreshRecordsAndIsKeptAside) {
    for (const char* name : {"damaged-truncated", "damaged-empty"}) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> damaged = Reference(name);
        WriteBytes(SavePath(), damaged);
        DataManager::playerData.money = 99;  // left over from an earlier launch in this process

        engine::LogCapture log;
        Launch();
        EXPECT_EQ(DataManager::playerData, PlayerData{});  // fresh, launch counter 0
        EXPECT_FALSE(log.Contains("Player Session Number"));
        // The damaged file has been moved aside and nothing has taken its place: the counter stays
        // 0 and no file appears until the game saves for the first time.
        EXPECT_FALSE(fs::exists(SavePath()));  // no start-up save
        const std::string kept = KeptCopy(".damaged");
        EXPECT_EQ(ReadBytes(kept), damaged);
        EXPECT_TRUE(log.Contains("kept at " + kept));

        // The first save of the launch writes the fresh records; the damaged bytes stay kept.
        DataManager::SaveData();
        EXPECT_EQ(Stored().playerData, PlayerData{});
        EXPECT_EQ(ReadBytes(kept), damaged);
        EXPECT_EQ(DataManager::Health().state, SaveHealth::State::Saving);
        // The next pass calls KeptCopy again, which accepts only one match, so this pass has to
        // clear away its own copy.
        fs::remove(kept);
    }
}

TEST_F(DataManagerTest, AFileWithOtherRecordsIsKeptAsideAndTheLaunchCountsAsTheFirst) {
    // A stream of the right format whose root is not an array of objects.
    std::vector<uint8_t> other;
    // The stream is well formed from header to end record, so parsing succeeds and only the
    // content is foreign. That separates this case from a damaged file: the launch is counted,
    // giving 1 instead of 0, and defaults are saved straight away.
    nrbf::NrbfWriter w(other);
    w.SerializationHeader(1);
    w.BinaryObjectString(1, "not our records");
    w.MessageEnd();
    WriteBytes(SavePath(), other);
    engine::LogCapture log;
    Launch();
    EXPECT_EQ(DataManager::playerData.playerSessionNumber, 1);
    SaveRecords expected;
    expected.playerData.playerSessionNumber = 1;
    EXPECT_EQ(Stored(), expected);  // overwritten at once
    EXPECT_EQ(ReadBytes(KeptCopy(".replaced")), other);
    EXPECT_TRUE(log.Contains("replaced by defaults: the root is not an array of objects"));
}

TEST_F(DataManagerTest, SharedObjectsLoadWithTheirValuesAndAnEditedModelIsCorrectedWithACopyKept) {
    WriteBytes(SavePath(), Reference("shared-objects"));
    Launch();
    SaveRecords expected = ReferenceRecords("shared-objects");
    expected.playerData.playerSessionNumber += 1;
    EXPECT_EQ(Stored(), expected);
    EXPECT_FALSE(fs::exists(dir.File("playerData.bin.damaged")));
    engine_.reset();  // the game quits
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.Path())) ++entries;
    EXPECT_EQ(entries, 1u);  // nothing replaced, nothing kept

    // A car of a model the game does not have, edited into the file.
    SaveRecords edited = Stored();
    // The id lies far outside the 40 models of the car table. Loading is expected to turn it into
    // -1, in memory and in the file, and to keep the edited bytes in a copy.
    edited.playerData.slotData[0].slotItemId = 8388613;
    const std::vector<uint8_t> editedBytes = SaveCodec::Encode(edited);
    WriteBytes(SavePath(), editedBytes);
    Launch();
    EXPECT_EQ(DataManager::playerData.slotData[0].slotItemId, -1);
    EXPECT_EQ(ReadBytes(KeptCopy(".replaced")), editedBytes);
    EXPECT_EQ(Stored().playerData.slotData[0].slotItemId, -1);
}

TEST_F(DataManagerTest, AnUnreadableFileSurvivesAWholeSessionUntouched) {
    // The save file's place is taken by a directory holding something of the player's.
    fs::create_directory(SavePath());
    WriteBytes(SavePath() + "/note", {1, 2, 3});
    engine::LogCapture log;
    Launch();
    EXPECT_EQ(DataManager::playerData.playerSessionNumber, 0);  // not counted
    EXPECT_EQ(DataManager::Health().state, SaveHealth::State::Off);
    // Every pass changes the money, asks for a save and advances the game by 0.1, two seconds in
    // total. Pausing and quitting follow, so saves triggered by a call, by time, by a pause or by
    // shutdown would all show up.
    for (int i = 0; i < 20; ++i) {
        DataManager::playerData.money += 10;
        DataManager::SaveData();
        engine_->Frame(0.1f);
    }
    engine_->SetPaused(true);
    engine_.reset();  // the game quits
    EXPECT_TRUE(fs::is_directory(SavePath()));
    EXPECT_EQ(ReadBytes(SavePath() + "/note"), (std::vector<uint8_t>{1, 2, 3}));
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.Path())) ++entries;
    // The single entry is the directory standing in the save file's place; a temporary file or a
    // kept copy would raise the count.
    EXPECT_EQ(entries, 1u);
    EXPECT_TRUE(log.Contains("progress cannot be saved")) << testing::PrintToString(log.Lines());
}

TEST_F(DataManagerTest, SavesStillWorkAfterTheBootSceneIsGone) {
    Launch();
    engine::SceneManager::Register("Empty", [] {});
    engine::SceneManager::LoadScene("Empty");
    // The frames let the scene change take effect before the save, which must then work without
    // the scene that Launch filled.
    for (int i = 0; i < 3; ++i) engine_->Frame(0.02f);

    DataManager::playerData.gems = 77;
    DataManager::SaveData();
    EXPECT_EQ(Stored().playerData.gems, 77);
}

TEST_F(DataManagerTest, TheNoticeTellsThePlayerWhileProgressIsNotSaved) {
    struct View {
        engine::GameObject* notice;
        engine::Text* text;
    };
    auto makeView = [] {
        engine::GameObject* go = engine::GameObject::Create("SaveNoticeCanvas");
        engine::GameObject* notice = engine::GameObject::Create("SaveNotice", go->transform());
        auto* text = notice->AddComponent<engine::Text>();
        // The notice starts hidden, and the component sits on the parent object, which stays
        // active and can therefore switch its child on later.
        notice->SetActive(false);
        auto* view = go->AddComponent<SaveNotice_C>();
        view->notice = notice;
        view->noticeText = text;
        return View{notice, text};
    };

    // Saves that fail come and go: the notice with them.
    Launch();
    View v = makeView();
    engine_->Frame(0.02f);
    EXPECT_FALSE(v.notice->activeSelf());
    const std::string moved = dir.Path() + "-away";
    // With the directory renamed, the next save has nowhere to write. It is moved back below
    // before the fixture cleans up.
    fs::rename(dir.Path(), moved);  // the data directory is gone
    DataManager::SaveData();
    // The notice follows the save state during a frame, so each change needs one Frame call before
    // it can be checked.
    engine_->Frame(0.02f);
    EXPECT_TRUE(v.notice->activeSelf());
    EXPECT_EQ(v.text->text(), SaveNotice_C::kFailingText);
    fs::rename(moved, dir.Path());
    DataManager::SaveData();
    engine_->Frame(0.02f);
    EXPECT_FALSE(v.notice->activeSelf());

    // A save file that cannot be read: nothing is saved this run, and the notice says so.
    engine_.reset();
    fs::remove(SavePath());
    fs::create_directory(SavePath());
    Launch();
    // The earlier view holds raw pointers to objects of the engine that was just destroyed, so a
    // new one is built for the new engine.
    v = makeView();
    engine_->Frame(0.02f);
    EXPECT_TRUE(v.notice->activeSelf());
    EXPECT_EQ(v.text->text(), SaveNotice_C::kOffText);
}
