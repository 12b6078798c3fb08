// race-sim: plays races of the real race scene headless, steered by a simple driver, and checks
// that every race reaches the finish and pays what the payout rules give for what happened.
//
//   race-sim [--races N] [--seed N] [--model M | --all-models] [--level L] [--quiet]
//
// Prints a line per race (duration, rank, purse, boosters, ramp, knock-outs) and a summary by
// model tier (models 0-9, 10-19, 20-29, 30-39). Exits 1 when a race does not finish within 90 s
// of game time, when a purse differs from the payout rules, or when an amount reached the 64-bit
// limit; 2 for bad flags.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/audio/Audio.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Random.h"
#include "game/race/AiCarController.h"
#include "game/race/AiCarsManager.h"
#include "game/race/GamePlayManager.h"
#include "game/race/MainCarController.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/SessionRecorderManager.h"
#include "game/services/SoundController.h"
#include "game/state/DataManager.h"
#include "game/state/Saturating.h"

namespace {

// Step handed to engine.Frame for each frame whatever the host's speed, so a race can run much
// faster than real time. kLimitSeconds is compared with engine time, not with wall time.
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kLimitSeconds = 90;

struct Options {
    int races = 10;
    uint64_t seed = 1;
    int model = 0;
    bool allModels = false;
    int level = 5;  // displayed level
    bool quiet = false;
};

// What PlayRace hands back for one race. The defaults describe a race that never got going: not
// finished, rank 0, purse and expected both 0. main compares purse with expected and groups the
// results by model / 10.
struct RaceResult {
    int model = 0;
    double seconds = 0;
    bool finished = false;
    int rank = 0;
    int64_t purse = 0;
    int64_t expected = 0;
    int boosters = 0;
    int ramps = 0;
    int knockOuts = 0;
};

// Accepts the text only when the whole of it is a number that fits T: "12" passes, "12x", "" and
// "+5" do not. "-1" parses for an int but fails for the unsigned seed.
template <class T>
bool ParseNumber(std::string_view s, T& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Fills o from the flags and stops at the first bad one, with the reason in error. A repeated flag
// keeps its last value. --model and --all-models may both be given; main then plays all models.
bool Parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Reads the argument after the flag and steps i over it, so the loop doesn't take the
        // value for a flag.
        auto value = [&](auto& out) {
            if (i + 1 >= argc || !ParseNumber(argv[i + 1], out)) {
                error = std::string(a) + " needs a whole number";
                return false;
            }
            ++i;
            return true;
        };
        if (a == "--races") {
            // Two failures meet here. If value() failed, error already holds its text and is kept;
            // if the number parsed but is out of range, error is still empty and gets the range
            // text. So "--races x" reports a missing whole number and "--races 0" reports the
            // minimum. --model and --level work the same way.
            if (!value(o.races) || o.races < 1) return error.empty() ? (error = "--races needs at least 1", false) : false;
        } else if (a == "--seed") {
            if (!value(o.seed)) return false;
        } else if (a == "--model") {
            if (!value(o.model) || o.model < 0 || o.model > 39)
                return error.empty() ? (error = "--model takes 0 to 39", false) : false;
        } else if (a == "--level") {
            if (!value(o.level) || o.level < 1 || o.level > 38)
                return error.empty() ? (error = "--level takes 1 to 38", false) : false;
        } else if (a == "--all-models") {
            o.allModels = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else {
            error = "unknown flag " + std::string(a);
            return false;
        }
    }
    return true;
}

// Steers towards the nearest booster or standing opponent ahead, or goes straight.
void Steer(const MainCarController& car) {
    engine::Input& input = engine::Input::Current();
    const engine::Vec3 at = car.transform()->position();
    float best = std::numeric_limits<float>::max();
    float targetX = at.x;
    // Keeps the nearest candidate along z, between 4 and 70 units ahead; sideways distance plays
    // no part. With the car at z 100, pickups at z 102, 130 and 150 leave 130 as the target, since
    // 102 is too close. The clamp holds the target within 5 units of the centre.
    auto consider = [&](engine::Vec3 p) {
        const float ahead = p.z - at.z;
        if (ahead < 4 || ahead > 70 || ahead >= best) return;
        best = ahead;
        targetX = std::clamp(p.x, -5.0f, 5.0f);
    };
    for (engine::GameObject* b : engine::GameObject::FindGameObjectsWithTag("SpeedMultiplier")) consider(b->transform()->position());
    if (AiCarsManager::instance)
        for (const AiCarController* ai : AiCarsManager::instance->aiCars)
            if (ai && !ai->isColliderWithPlayerCar) consider(ai->transform()->position());
    // The 0.4 dead band keeps the car from swinging left and right around its target: dx 0.3
    // presses nothing, dx 0.5 presses Right. Both keys are set on every call, so the one no longer
    // wanted is released.
    const float dx = targetX - at.x;
    input.InjectKey("Right", dx > 0.4f);
    input.InjectKey("Left", dx < -0.4f);
}

// Plays one race from a fresh PlayerData, so nothing in the player's record carries over from the
// race before. level is the displayed level, stored one lower in playerLevel; the payout functions
// below take the displayed one.
RaceResult PlayRace(engine::Engine& engine, int model, int level, uint64_t seed) {
    engine::Random::Current().Seed(seed);
    PlayerData& p = DataManager::playerData;
    p = PlayerData{};
    p.isUserPlayedTutorial = true;
    p.playerUnlockedCarIndex = model;
    p.playerLevel = level - 1;
    engine::SceneManager::LoadScene("GamePlay");
    // GamePlayManager::instance is looked up only after this first frame, once the loaded scene
    // has run.
    engine.Frame(kFrame);

    RaceResult r;
    r.model = model;
    // Ramps are counted through the event, while the other counts are read from the race
    // afterwards. The lambda holds r by reference, so the subscription is declared after r and is
    // destroyed before it.
    engine::Subscription ramp = MainCarController::OnCarTouchesJumpObject.Subscribe([&r] { ++r.ramps; });
    GamePlayManager* race = GamePlayManager::instance;
    MainCarController* car = race ? race->playerController() : nullptr;
    // Without a car the result stays unfinished, which main counts as a failure.
    if (!car) return r;
    const double start = engine::Time::time();
    while (engine::Time::time() - start < kLimitSeconds) {
        Steer(*car);
        engine.Frame(kFrame);
        if (race->stopLevelGeneration) {
            r.finished = true;
            break;
        }
    }
    // The next race runs one frame before its first Steer call, so a key left down here would
    // steer that frame.
    engine::Input::Current().InjectKey("Right", false);
    engine::Input::Current().InjectKey("Left", false);
    r.seconds = engine::Time::time() - start;
    r.rank = race->playerCarRank;
    r.purse = race->ingameGeneratedCash;
    r.boosters = race->speedBoosterTouchedCount;
    r.knockOuts = race->aiCarsTouchedCount;
    // Works the purse out again from the counted events: 3 boosters, 1 ramp and 2 knock-outs
    // should pay 4 pickups plus 2 knock-outs. A change to the payout rules in the game must be
    // matched here, or every affected race fails.
    const int64_t pickup = MainCarController::PickupPayout(level);
    r.expected = SaturatingAdd(SaturatingMul<int64_t>(r.boosters + r.ramps, pickup),
                               SaturatingMul<int64_t>(r.knockOuts, MainCarController::KnockOutPayout(level, model, false)));
    return r;
}

std::string Clock(double s) {
    char b[16];
    std::snprintf(b, sizeof b, "%5.1f s", s);
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::string error;
    if (!Parse(argc, argv, o, error)) {
        std::cerr << "race-sim: " << error << "\nusage: race-sim [--races N] [--seed N] [--model M | --all-models] "
                     "[--level L] [--quiet]\n";
        return 2;
    }

    std::error_code ec;
    // mkdtemp writes the final name over the X's in place, hence the mutable string. Each run gets
    // its own directory, set before the engine is built.
    std::string tmpl = (std::filesystem::temp_directory_path(ec) / "race-sim-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        std::cerr << "race-sim: cannot make a working directory\n";
        return 1;
    }
    const std::filesystem::path dir = tmpl;
    engine::DataDirectory::SetPath(dir.string());
    engine::Log::SetStderrEnabled(false);

    int status = 0;
    std::vector<RaceResult> results;
    const auto wallStart = std::chrono::steady_clock::now();
    {
        // This block ends the engine before the wall time is taken and the directory removed.
        // audio is declared first because the engine holds a pointer to it and must be destroyed
        // before it.
        engine::Audio audio{engine::AudioBackendKind::Null};
        engine::Engine engine({.audio = &audio, .headless = true});
        content::RegisterScenes({.adsAvailable = false});
        engine.BeginBatch();
        engine::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
        engine::GameObject::Create("SessionRecorderManager")->AddComponent<SessionRecorderManager>();
        engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        engine::GameObject::Create("SoundController")->AddComponent<SoundController>();
        engine.EndBatch();

        std::vector<int> models;
        if (o.allModels)
            for (int m = 0; m < 40; ++m) models.push_back(m);
        else
            models.push_back(o.model);
        // The seed rises by one per race across all models. With --all-models, --seed 1 and
        // --races 10, model 3 race 4 gets 1 + 3 * 10 + 4 = 35, so --model 3 --seed 35 --races 1
        // uses the same seed.
        uint64_t seed = o.seed;
        for (int m : models)
            for (int i = 0; i < o.races; ++i) {
                RaceResult r = PlayRace(engine, m, o.level, seed++);
                const bool paysRight = r.purse == r.expected;
                // Checked apart from paysRight, because a purse and an expected amount that both
                // sit at the limit would agree.
                const bool overflow = r.purse == std::numeric_limits<int64_t>::max();
                if (!o.quiet || !r.finished || !paysRight || overflow)
                    std::cout << "model " << m << " race " << i << ": " << Clock(r.seconds) << "  rank " << r.rank
                              << "  purse " << r.purse << "  boosters " << r.boosters << "  ramp " << r.ramps
                              << "  knock-outs " << r.knockOuts << (r.finished ? "" : "  NOT FINISHED")
                              << (paysRight ? "" : "  PURSE SHOULD BE " + std::to_string(r.expected))
                              << (overflow ? "  OVERFLOW" : "") << "\n";
                if (!r.finished || !paysRight || overflow) status = 1;
                results.push_back(r);
            }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    std::cout << "\n| Models | Races | Median rank | Wins | Best | Worst | Mean purse | Mean time |\n"
                 "|---|---:|---:|---:|---:|---:|---:|---:|\n";
    double gameSeconds = 0;
    // Integer division picks the row: model 27 gives tier 2, printed as 20-29. Tiers without races
    // are left out; unfinished races count in the figures.
    for (int tier = 0; tier < 4; ++tier) {
        std::vector<int> ranks;
        double purse = 0, secs = 0;
        for (const RaceResult& r : results)
            if (r.model / 10 == tier) {
                ranks.push_back(r.rank);
                purse += static_cast<double>(r.purse);
                secs += r.seconds;
            }
        if (ranks.empty()) continue;
        // Sorting serves the median and also puts the best rank first and the worst last. Ranks 1,
        // 2, 3, 6 give the median (2 + 3) / 2 = 2.5.
        std::sort(ranks.begin(), ranks.end());
        const size_t n = ranks.size();
        const double median = n % 2 ? ranks[n / 2] : (ranks[n / 2 - 1] + ranks[n / 2]) / 2.0;
        const auto wins = std::count(ranks.begin(), ranks.end(), 1);
        char line[200];
        std::snprintf(line, sizeof line, "| %d-%d | %zu | %.1f | %td | %d | %d | %.0f | %.1f s |\n", tier * 10,
                      tier * 10 + 9, n, median, wins, ranks.front(), ranks.back(), purse / static_cast<double>(n),
                      secs / static_cast<double>(n));
        std::cout << line;
        gameSeconds += secs;
    }
    std::cout << "\n" << results.size() << " races, " << Clock(gameSeconds) << " of racing in " << Clock(wall)
              << " (" << static_cast<int>(gameSeconds / std::max(wall, 1e-9)) << " times real time)\n";
    // With ec passed, a failed removal doesn't throw, and the exit status still speaks for the
    // races alone.
    std::filesystem::remove_all(dir, ec);
    return status;
}
