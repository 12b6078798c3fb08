// Counts heap allocations while the whole field races in the real race scene: once the race runs,
// a frame allocates nothing, except in the frames that write a log line (the log's own text).
// This program replaces the global allocator, so it runs on its own.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/audio/Audio.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Random.h"
#include "engine/platform/TempDir.h"
#include "game/race/GamePlayManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/SessionRecorderManager.h"
#include "game/services/SoundController.h"
#include "game/state/DataManager.h"

namespace {
// Counts calls to operator new, not bytes, and frees do not lower it. It is atomic because other
// threads may allocate too; relaxed order is enough for a bare count.
std::atomic<long> g_allocations{0};
}

// A request for zero bytes becomes one byte, since malloc(0) may return null while operator new
// has to return a usable pointer or throw.
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Forwards to the single-object form, which does the counting, so an array allocation counts once.
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
// All replaced forms of delete end in free, because the memory came from malloc; the sized ones
// ignore the size.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;
// 120 frames of 1/60 s are two seconds, which leaves the allocations of start-up and pool growth
// out of the count.
constexpr int kWarmFrames = 120;

TEST(RaceAllocationsTest, RaceFramesAllocateNothingButLogLines) {
    Log::SetStderrEnabled(false);
    TempDir dir;
    DataDirectory::SetPath(dir.Path());
    Audio audio{AudioBackendKind::Null};
    Engine engine({.audio = &audio, .headless = true});
    content::RegisterScenes({.adsAvailable = false});
    engine.BeginBatch();
    GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
    GameObject::Create("SessionRecorderManager")->AddComponent<SessionRecorderManager>();
    GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    GameObject::Create("SoundController")->AddComponent<SoundController>();
    engine.EndBatch();

    // A fixed seed gives every run the same random sequence, so a failing frame can be found
    // again.
    Random::Current().Seed(3);
    DataManager::playerData = PlayerData{};
    // Without this the tutorial overlay would stop the time scale, and a frozen race would measure
    // nothing.
    DataManager::playerData.isUserPlayedTutorial = true;
    DataManager::playerData.playerUnlockedCarIndex = 12;
    DataManager::playerData.playerLevel = 4;
    SceneManager::LoadScene("GamePlay");

    // The car sways across the road: over boosters and into opponents. Key names are short
    // literals, so steering itself allocates nothing.
    Input& input = Input::Current();
    int frame = 0;
    auto step = [&] {
        // Each phase lasts 40 frames and the cycle 160: frame 85 gives 85 / 40 = 2, steering
        // right. The frame counter runs on from the warm-up into the measured part.
        const int phase = (frame / 40) % 4;  // left, straight, right, straight
        input.InjectKey("Left", phase == 0);
        input.InjectKey("Right", phase == 2);
        engine.Frame(kDt);
        ++frame;
    };
    // Two seconds in: the field under way, the road and its pools at their working size.
    for (int f = 0; f < kWarmFrames; ++f) step();
    GamePlayManager* race = GamePlayManager::instance;
    ASSERT_NE(race, nullptr);
    ASSERT_FALSE(race->stopLevelGeneration);
    const int boostersBefore = race->speedBoosterTouchedCount;
    const int knockOutsBefore = race->aiCarsTouchedCount;
    const float distanceBefore = race->GetPlayerDistance();

    // Created after the warm-up, so it holds only lines from the measured frames.
    LogCapture log;
    long outsideLog = 0;
    int framesWithLog = 0;
    std::vector<int> allocatingFrames;
    // Room for the worst case of one entry per frame, so recording a frame never allocates.
    allocatingFrames.reserve(600);
    for (int f = 0; f < 600; ++f) {
        const size_t linesBefore = log.Lines().size();
        // Read after the line count and directly before the step, so the window between the two
        // readings holds the frame alone.
        const long before = g_allocations.load();
        step();
        const long during = g_allocations.load() - before;
        // A frame that logged is excused as a whole, whatever it allocated, which is why the
        // number of such frames is limited further down.
        if (log.Lines().size() != linesBefore) {
            ++framesWithLog;
        } else if (during > 0) {
            outsideLog += during;
            allocatingFrames.push_back(f);
        }
    }
    input.InjectKey("Left", false);
    input.InjectKey("Right", false);

    std::string frames;
    for (int f : allocatingFrames) frames += " " + std::to_string(f);
    EXPECT_EQ(outsideLog, 0) << "allocations in frames without a log line; frames:" << frames;
    EXPECT_FALSE(race->stopLevelGeneration) << "the race still runs";
    // These checks show that there was something to measure: a halted or uneventful race could
    // also reach zero allocations.
    EXPECT_GT(race->GetPlayerDistance(), distanceBefore + 0.1f) << "the car drove on";
    EXPECT_GT(race->speedBoosterTouchedCount + race->aiCarsTouchedCount, boostersBefore + knockOutsBefore)
        << "boosters or knock-outs happened while counting";
    EXPECT_LT(framesWithLog, 60) << "log lines are events, not every frame";
    for (const std::string& line : log.Lines()) std::cout << "log: " << line << "\n";
}

}  // namespace
