// The race scene "GamePlay", the way a player races it: the whole field of fourteen opponents on
// a road that is built ahead as the car drives, with its scenery, boosters, ramp, contacts, the
// effects (flames, trails, sparks, speed lines) and the HUD. The car is steered the way race-sim
// steers it (towards the next booster or opponent ahead), so knock-outs and boosters happen.
// A race that reaches the finish is loaded again, outside the timing.
//
//   BM_RaceFrame       one frame of the game's own work, headless; nothing is drawn.
//   BM_RaceSceneBuild  loading the race scene and its first frame (Awake and Start included);
//                      first_build_ms is the very first build, which also makes the race's art.
//   BM_RaceWindowFrame the same race drawn in a 540 x 960 window after each frame (vsync off,
//                      the software renderer on this machine): frame times, draw calls of the
//                      last frame, and the process's resident memory (now and at its peak).
//                      Measured over the first 20 s of each race, while the field is in view.
//   BM_RaceAgainstBareWindow the same race in a window against a bare window that only clears
//                      and swaps, in one run, alternating A B A B (see WindowCost.h for the
//                      figures). Each round starts a fresh race, so the field is in view.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "BenchWindow.h"
#include "WindowCost.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneDrawer.h"
#include "engine/Transform.h"
#include "engine/audio/Audio.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/GlesRenderer.h"
#include "game/race/AiCarController.h"
#include "game/race/AiCarsManager.h"
#include "game/race/GamePlayManager.h"
#include "game/race/MainCarController.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/SessionRecorderManager.h"
#include "game/services/SoundController.h"
#include "game/state/DataManager.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Resident set size and its peak in MB, from /proc/self/status.
double StatusMB(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, n, key) == 0) return std::stod(line.substr(n + 1)) / 1024.0;
    return 0;
}

class RaceFrame {
public:
    explicit RaceFrame(Vec2 screen = {540, 960}) {
        Log::SetStderrEnabled(false);
        Screen::SetSize(screen);
        dir_ = fs::temp_directory_path() / ("rl-race-bench-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        DataDirectory::SetPath(dir_.string());
        engine_ = std::make_unique<Engine>(EngineOptions{.audio = &audio_});
        content::RegisterScenes({.adsAvailable = false});
        engine_->BeginBatch();
        GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
        GameObject::Create("SessionRecorderManager")->AddComponent<SessionRecorderManager>();
        GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        GameObject::Create("SoundController")->AddComponent<SoundController>();
        engine_->EndBatch();
    }
    ~RaceFrame() {
        Input::Current().InjectKey("Right", false);
        Input::Current().InjectKey("Left", false);
        engine_.reset();
        DataManager::playerData = PlayerData{};
        fs::remove_all(dir_);
    }

    // A race with model 12 at level 5, a returning player (no tutorial).
    void Load() {
        Random::Current().Seed(seed_++);
        PlayerData& p = DataManager::playerData;
        p = PlayerData{};
        p.isUserPlayedTutorial = true;
        p.playerUnlockedCarIndex = 12;
        p.playerLevel = 4;
        SceneManager::LoadScene("GamePlay");
        engine_->Frame(kDt);
        race_ = GamePlayManager::instance;
        car_ = race_ ? race_->playerController() : nullptr;
        sinceLookup_ = 0;
        start_ = Time::time();
        ++races_;
    }

    bool finished() const { return !race_ || race_->stopLevelGeneration; }
    double raceSeconds() const { return Time::time() - start_; }

    void Frame() {
        if (car_) Steer();
        engine_->Frame(kDt);
    }

    int races() const { return races_; }
    GamePlayManager* race() const { return race_; }

private:
    // Towards the nearest booster or standing opponent ahead, or straight on.
    void Steer() {
        const Vec3 at = car_->transform()->position();
        float best = std::numeric_limits<float>::max();
        float targetX = at.x;
        auto consider = [&](Vec3 p) {
            const float ahead = p.z - at.z;
            if (ahead < 4 || ahead > 70 || ahead >= best) return;
            best = ahead;
            targetX = std::clamp(p.x, -5.0f, 5.0f);
        };
        // The boosters are looked up twice a second, not every frame: searching the whole scene
        // costs as much as a good part of the race's own frame. They are placed far ahead, long
        // before they come within reach.
        if (--sinceLookup_ <= 0) {
            boosters_.clear();
            for (GameObject* b : GameObject::FindGameObjectsWithTag("SpeedMultiplier")) boosters_.emplace_back(b);
            sinceLookup_ = 30;
        }
        for (const WeakRef<GameObject>& ref : boosters_)
            if (GameObject* b = ref.get(); b && b->activeInHierarchy()) consider(b->transform()->position());
        if (AiCarsManager::instance)
            for (const AiCarController* ai : AiCarsManager::instance->aiCars)
                if (ai && !ai->isColliderWithPlayerCar) consider(ai->transform()->position());
        const float dx = targetX - at.x;
        Input::Current().InjectKey("Right", dx > 0.4f);
        Input::Current().InjectKey("Left", dx < -0.4f);
    }

    fs::path dir_;
    Audio audio_{AudioBackendKind::Null};
    std::unique_ptr<Engine> engine_;
    GamePlayManager* race_ = nullptr;
    MainCarController* car_ = nullptr;
    std::vector<WeakRef<GameObject>> boosters_;
    int sinceLookup_ = 0;  // frames until the boosters are looked up again
    double start_ = 0;
    uint64_t seed_ = 1;
    int races_ = 0;
};

void BM_RaceFrame(benchmark::State& state) {
    RaceFrame race;
    race.Load();
    int64_t knockOuts = 0, boosters = 0;
    auto tally = [&] {
        if (!race.race()) return;
        knockOuts += race.race()->aiCarsTouchedCount;
        boosters += race.race()->speedBoosterTouchedCount;
    };
    for (auto _ : state) {
        if (race.finished()) {
            state.PauseTiming();
            tally();
            race.Load();
            state.ResumeTiming();
        }
        race.Frame();
    }
    tally();
    state.counters["races"] = race.races();
    state.counters["knock-outs/race"] = static_cast<double>(knockOuts) / race.races();
    state.counters["boosters/race"] = static_cast<double>(boosters) / race.races();
}

void BM_RaceSceneBuild(benchmark::State& state) {
    static double firstMs = -1;
    RaceFrame race;
    if (firstMs < 0) {
        const auto t0 = std::chrono::steady_clock::now();
        race.Load();
        firstMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    for (auto _ : state) race.Load();
    state.counters["first_build_ms"] = firstMs;
}

void BM_RaceWindowFrame(benchmark::State& state) {
    BenchWindow bw;
    if (!bw.Open(state)) return;
    auto& window = bw.window;
    auto& renderer = bw.renderer;
    {
        RaceFrame race({static_cast<float>(window->width()), static_cast<float>(window->height())});
        race.Load();
        auto frame = [&] {
            window->PollEvents();
            race.Frame();
            SceneDrawer::Draw(*renderer, window->drawableWidth(), window->drawableHeight());
            bw.Present();
        };
        for (int warm = 0; warm < 10; ++warm) frame();
        std::vector<double> ms;
        int maxDrawCalls = 0;
        for (auto _ : state) {
            if (race.finished() || race.raceSeconds() > 20) {
                state.PauseTiming();
                race.Load();
                state.ResumeTiming();
            }
            const auto t0 = std::chrono::steady_clock::now();
            frame();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            maxDrawCalls = std::max(maxDrawCalls, renderer->lastFrameStats().drawCalls);
        }
        std::sort(ms.begin(), ms.end());
        if (!ms.empty()) {
            state.counters["median_ms"] = ms[ms.size() / 2];
            state.counters["p95_ms"] = ms[ms.size() * 95 / 100];
            state.counters["fps_median"] = 1000.0 / ms[ms.size() / 2];
            state.counters["fps_p95"] = 1000.0 / ms[ms.size() * 95 / 100];
        }
        const FrameStats& s = renderer->lastFrameStats();
        state.counters["draw_calls_max"] = maxDrawCalls;
        state.counters["triangles"] = static_cast<double>(s.triangles);
        state.counters["meshes"] = s.meshes;
        state.counters["rss_MB"] = StatusMB("VmRSS:");
        state.counters["rss_peak_MB"] = StatusMB("VmHWM:");
        state.counters["races"] = race.races();
    }
    bw.Close();
}

void BM_RaceAgainstBareWindow(benchmark::State& state) {
    constexpr int kRounds = 2;
    if (!bench::HasDisplay(state)) return;
    Log::SetStderrEnabled(false);
    bench::WindowCost bare, raceCost;
    // What the race's frames drew, summed over its frames (means reported).
    struct Drawn {
        double frames = 0, drawCalls = 0, triangles = 0, meshes = 0, culled = 0, particles = 0, glyphs = 0, redrawn = 0;
        int maxDrawCalls = 0;
        int64_t maxTriangles = 0;
        void Add(const FrameStats& s) {
            frames += 1;
            drawCalls += s.drawCalls;
            triangles += static_cast<double>(s.triangles);
            meshes += s.meshes;
            culled += s.culledMeshes;
            particles += s.particles;
            glyphs += s.glyphs;
            redrawn += s.redrawn;
            maxDrawCalls = std::max(maxDrawCalls, s.drawCalls);
            maxTriangles = std::max(maxTriangles, s.triangles);
        }
    } drawn;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            if (!bench::MeasureBare(state, bare)) return;
            BenchWindow bw;
            if (!bw.Open(state)) return;
            {
                RaceFrame race({static_cast<float>(bw.window->width()), static_cast<float>(bw.window->height())});
                race.Load();
                raceCost.Measure([&] {
                    bw.window->PollEvents();
                    race.Frame();
                    SceneDrawer::Draw(*bw.renderer, bw.window->drawableWidth(), bw.window->drawableHeight());
                    bw.Present();
                    drawn.Add(bw.renderer->lastFrameStats());
                });
                if (race.finished() || race.raceSeconds() > 20) {
                    state.SkipWithError("the race left the field behind before the measuring ended");
                    return;
                }
            }
            bw.Close();
        }
    }
    bench::WindowCost::Report(state, "race", raceCost, bare);
    const double n = std::max(1.0, drawn.frames);
    state.counters["draw_calls_max"] = drawn.maxDrawCalls;
    state.counters["draw_calls"] = drawn.drawCalls / n;
    state.counters["triangles_max"] = static_cast<double>(drawn.maxTriangles);
    state.counters["triangles"] = drawn.triangles / n;
    state.counters["meshes"] = drawn.meshes / n;
    state.counters["culled_meshes"] = drawn.culled / n;
    state.counters["particles"] = drawn.particles / n;
    state.counters["glyphs"] = drawn.glyphs / n;
    state.counters["redrawn_share"] = drawn.redrawn / n;  // of the screen, per frame
}

}  // namespace

BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK(BM_RaceSceneBuild)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RaceWindowFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(10.0);
BENCHMARK(BM_RaceAgainstBareWindow)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
