// One frame of the garage, headless: the real "MainMenu" scene with 12 opened cars on the board
// during a double-cash period (every car pays twice per tick, a rising text per tick, a save per
// tick), the show car turning. Nothing is drawn.
//
// The save store has no switch to skip writing, so the frame is measured three ways:
//   NoSaveStore  - the data manager without its saver: each save is skipped (and logged, to no sink),
//                  so this is the game's own work with file writes excluded;
//   SavesToTmpfs - real saves into a memory-backed directory (/dev/shm);
//   SavesToDisk  - real saves into a directory of the temporary file system.
//
// The Wheel variants have the wheel of fortune's panel open over the garage and spinning all the
// time: each spin starts as the last one ends, so its won icons fly to the counters while the next
// spin turns.
//
// With a display, BM_GarageWindowFrame draws the same garage in a 540 x 960 window (vsync off, the
// software renderer on this machine) after each frame: the whole frame's time, as the player sees
// it, with saves into tmpfs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>
#include <string>
#include <unistd.h>

#include "BenchWindow.h"
#include "content/garage/MainMenuScene.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneDrawer.h"
#include "engine/audio/Audio.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/GlesRenderer.h"
#include "game/garage/GameManager.h"
#include "game/garage/MainMenuCashGenerator.h"
#include "game/garage/MainMenuManager.h"
#include "game/progression/SpinWheel.h"
#include "game/garage/Slot.h"
#include "game/garage/SlotManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/SessionRecorderManager.h"
#include "game/services/SoundController.h"
#include "game/state/DataManager.h"
#include "game/state/DataSaver.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr float kDt = 0.02f;

class GarageFrame {
public:
    GarageFrame(bool withSaver, const fs::path& dir, Vec2 screen = {540, 960}, bool wheel = false)
        : dir_(dir), wheel_(wheel) {
        Log::SetStderrEnabled(false);
        Screen::SetSize(screen);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        DataDirectory::SetPath(dir_.string());
        engine_ = std::make_unique<Engine>(EngineOptions{.audio = &audio_});

        // The boot scene's objects: service fronts and the save store.
        engine_->BeginBatch();
        GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
        GameObject::Create("SessionRecorderManager")->AddComponent<SessionRecorderManager>();
        GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        GameObject::Create("SoundController")->AddComponent<SoundController>();
        engine_->EndBatch();
        GameObject* data = GameObject::Create("DataManager");
        if (withSaver) data->AddComponent<DataSaver>();
        data->AddComponent<DataManager>();

        // A player at level 9 with all 12 slots and the best model 20, a car in every slot.
        PlayerData& p = DataManager::playerData;
        p.isUserPlayedTutorial = true;
        p.playerLevel = 9;
        p.playerOwnedSlots = 12;
        p.playerUnlockedCarIndex = 20;
        p.money = 1'000'000;
        p.slotData = RecordList<SlotData>{};
        for (int i = 0; i < 12; ++i) p.slotData.push_back(SlotData{4 + i});

        SceneManager::Register(content::kMainMenuSceneName, [] { content::BuildMainMenuScene(); });
        SceneManager::LoadScene(content::kMainMenuSceneName);
        for (int i = 0; i < 60; ++i) engine_->Frame(kDt);
        int full = 0;
        for (Slot* s : SlotManager::instance->slots) full += s->currentSlotState == Slot::SlotStates::FULL;
        cars_ = full;
        Arm();
        if (wheel_) {
            p.isUserUsedFreeSpinWheel = true;
            GameManager::instance->mainMenuManager->ShowMainMenuPanels(
                static_cast<int>(MainMenuManager::CurrentMainMenuPanel::SPIN_WHEEL_PANEL));
            for (int i = 0; i < 30; ++i) engine_->Frame(kDt);
        }
    }
    ~GarageFrame() {
        engine_.reset();
        DataManager::playerData = PlayerData{};
        DataManager::upgradableItems = UpgradableItems{};
        fs::remove_all(dir_);
    }

    void Frame() {
        // The period lasts 120 s (6000 frames); a new one starts as a player would start it.
        if (!GameManager::instance->mainMenuCashGenerator->canGenerateDoubleCoins) Arm();
        if (wheel_ && !GameManager::instance->spinWheel->spinning) GameManager::instance->spinWheel->Spin();
        engine_->Frame(kDt);
    }
    int cars() const { return cars_; }

private:
    static void Arm() { GameManager::instance->mainMenuCashGenerator->SetCoinsMultiplyReward(true, 2); }

    fs::path dir_;
    bool wheel_ = false;
    Audio audio_{AudioBackendKind::Null};
    std::unique_ptr<Engine> engine_;
    int cars_ = 0;
};

void Run(benchmark::State& state, bool withSaver, const fs::path& dir, bool wheel = false) {
    GarageFrame garage(withSaver, dir, {540, 960}, wheel);
    const int64_t before = DataManager::playerData.money;
    for (auto _ : state) garage.Frame();
    state.counters["cars"] = garage.cars();
    state.counters["coins/frame"] =
        benchmark::Counter(static_cast<double>(DataManager::playerData.money - before) / static_cast<double>(state.iterations()));
}

fs::path Dir(const fs::path& base, const char* name) {
    return base / ("rl-garage-bench-" + std::string(name) + "-" + std::to_string(::getpid()));
}

void BM_GarageFrame_NoSaveStore(benchmark::State& state) { Run(state, false, Dir(fs::temp_directory_path(), "nosave")); }
void BM_GarageFrame_SavesToTmpfs(benchmark::State& state) { Run(state, true, Dir("/dev/shm", "tmpfs")); }
void BM_GarageFrame_SavesToDisk(benchmark::State& state) { Run(state, true, Dir(fs::temp_directory_path(), "disk")); }

void BM_GarageFrame_WheelTurning(benchmark::State& state) {
    Run(state, false, Dir(fs::temp_directory_path(), "wheel"), true);
}

void WindowFrame(benchmark::State& state, bool wheel) {
    BenchWindow bw;
    if (!bw.Open(state)) return;
    auto& window = bw.window;
    auto& renderer = bw.renderer;
    {
        GarageFrame garage(true, Dir("/dev/shm", "window"),
                           {static_cast<float>(window->width()), static_cast<float>(window->height())}, wheel);
        auto frame = [&] {
            window->PollEvents();
            garage.Frame();
            SceneDrawer::Draw(*renderer, window->drawableWidth(), window->drawableHeight());
            window->Present();
        };
        for (int warm = 0; warm < 10; ++warm) frame();
        std::vector<double> ms;
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            frame();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        std::sort(ms.begin(), ms.end());
        if (!ms.empty()) {
            state.counters["median_ms"] = ms[ms.size() / 2];
            state.counters["p95_ms"] = ms[ms.size() * 95 / 100];
            state.counters["fps_median"] = 1000.0 / ms[ms.size() / 2];
        }
        const FrameStats& s = renderer->lastFrameStats();
        state.counters["draw_calls"] = s.drawCalls;
        state.counters["triangles"] = static_cast<double>(s.triangles);
        state.counters["cars"] = garage.cars();
    }
    renderer.reset();
}

void BM_GarageWindowFrame(benchmark::State& state) { WindowFrame(state, false); }
void BM_GarageWindowFrame_WheelTurning(benchmark::State& state) { WindowFrame(state, true); }

}  // namespace

BENCHMARK(BM_GarageWindowFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);
BENCHMARK(BM_GarageWindowFrame_WheelTurning)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);
BENCHMARK(BM_GarageFrame_WheelTurning)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_GarageFrame_NoSaveStore)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_GarageFrame_SavesToTmpfs)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_GarageFrame_SavesToDisk)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
