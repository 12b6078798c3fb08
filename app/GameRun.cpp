#include "app/GameRun.h"

#include <cstdio>
#include <utility>

#include "content/Scenes.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/automation/ObjectLocator.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Random.h"
#include "engine/platform/UrlOpener.h"

using namespace engine;

GameRun::GameRun(const CommandLine& cl, Clock::time_point processStart) : cl_(cl), processStart_(processStart) {}

GameRun::~GameRun() = default;

int GameRun::Open() {
    if (cl_.dataDir) DataDirectory::SetPath(*cl_.dataDir);
    if (const Result<> dir = DataDirectory::Prepare(); !dir) {
        std::fprintf(stderr, "redline-lot: %s\n", dir.error().c_str());
        return 1;
    }
    // In a browser the tabs take turns on the stored directory (PersistentStorage) and the
    // console is the log: a log file would only fill the stored directory.
#ifndef __EMSCRIPTEN__
    // One game per data directory, held until the game ends.
    if (const std::string lockError = instanceLock_.Acquire(DataDirectory::Path()); !lockError.empty()) {
        std::fprintf(stderr, "redline-lot: %s\n", lockError.c_str());
        return 1;
    }
    if (!Log::OpenFile(DataDirectory::FilePath("redline-lot.log"))) {
        std::fprintf(stderr, "redline-lot: cannot write the log file in %s\n", DataDirectory::Path().c_str());
        return 1;
    }
#endif

    Script script;
    if (cl_.script) {
        Result<Script> loaded = Script::Load(*cl_.script);
        if (!loaded) {
            std::fprintf(stderr, "redline-lot: %s\n", loaded.error().c_str());
            return 3;
        }
        script = std::move(loaded).value();
    }

    Random::Current().Seed(cl_.seed ? *cl_.seed : static_cast<uint64_t>(Clock::now().time_since_epoch().count()));
    UrlOpener::SetHeadless(cl_.headless);

    // From here the window opens on a worker and the art is read or made on others, while this
    // thread opens the sound device and runs the boot scene.
    std::string frontendError;
    frontend_ = cl_.headless ? MakeHeadlessFrontend() : MakeWindowFrontend(frontendError);
    if (!frontend_) {
        std::fprintf(stderr, "redline-lot: %s\n", frontendError.c_str());
        return 1;
    }
    if (!cl_.gallery) content::PrepareArt();
    audio_ = std::make_unique<Audio>(cl_.headless ? AudioBackendKind::Null : AudioBackendKind::Sdl);
    engine_ = std::make_unique<Engine>(EngineOptions{.audio = audio_.get(), .headless = cl_.headless});

    content::LaunchSettings launch;
    if (cl_.adsAvailable) launch.adsAvailable = *cl_.adsAvailable;
    if (cl_.videoSeconds) launch.videoSeconds = *cl_.videoSeconds;
    content::RegisterScenes(launch);
    frontend_->Attach(*engine_);
    SceneManager::LoadScene(cl_.gallery ? std::string("Gallery") : content::FirstScene());

    if (cl_.script) {
        runner_ = std::make_unique<ScriptRunner>(
            std::move(script),
            [this](GameObject* go) { return frontend_->Locate(go); },
            [this](const std::string& path) { return frontend_->Screenshot(path); });
    }
    // A script's steps find objects on the screen: it starts once the window is there.
    if (runner_ && frontend_->Poll(true) == FrontendState::Failed) {
        std::fprintf(stderr, "redline-lot: %s\n", frontend_->error().c_str());
        return 1;
    }
    // A headless run with a script and no other limit ends with the script, once the frame that
    // takes the script's last input has run.
    endWithScript_ = runner_ && cl_.headless && !cl_.frames && !cl_.seconds;
    last_ = start_ = frameStart_ = Clock::now();
    return 0;
}

std::optional<int> GameRun::Step() {
    if (cl_.frames && frames_ >= *cl_.frames) return Finish();
    // Wall-clock time, so a frozen game or a tiny --fixed-dt still ends.
    if (cl_.seconds && std::chrono::duration<double>(Clock::now() - start_).count() >= *cl_.seconds) return Finish();
    if (endWithScript_ && runner_->finished()) return Finish();
    if (!frontend_->PumpEvents(*engine_)) return Finish();  // window closed
    if (engine_->quitRequested()) return Finish();

    const auto now = Clock::now();
    frameStart_ = now;
    const float dt = cl_.fixedDt ? *cl_.fixedDt : std::chrono::duration<float>(now - last_).count();
    last_ = now;
    if (runner_) {
        runner_->Step(engine_->input(), dt);
        if (runner_->failed()) {
            std::fprintf(stderr, "redline-lot: %s\n", runner_->error().c_str());
            Log::Error("Script, " + runner_->error());
            return 3;
        }
    }
    const Scene* before = &SceneManager::GetActiveScene();
    engine_->Frame(dt);
    audio_->Update(engine_->time().unscaledDeltaTime);
    // A scene that replaced the last one during this frame has not started yet (its objects
    // start in the next frame): drawn now it would show its defaults, not the player's game.
    const bool justLoaded = &SceneManager::GetActiveScene() != before;
    // Only the boot scene's loading frames run while the window is still opening (unseen and
    // unpaced); the first real scene, and any script, wait for it, so their frames are shown.
    const std::string& scene = SceneManager::GetActiveScene().name();
    const FrontendState state = frontend_->Poll(runner_ || scene != content::FirstScene());
    if (state == FrontendState::Failed) {
        std::fprintf(stderr, "redline-lot: %s\n", frontend_->error().c_str());
        return 1;
    }
    windowOpening_ = state == FrontendState::Opening;
    if (state == FrontendState::Ready && !windowReady_ && !cl_.headless) {
        windowReady_ = true;
        Log::Info("redline-lot, window ready after " + MsSinceStart() + " ms");
    }
    const bool shown = !justLoaded && frontend_->Draw(*engine_);
    ++frames_;
    // Start-up is measured to the first drawn frame of each scene (headless: its first frame
    // after it was built).
    if (scene != lastScene_ && (shown || (cl_.headless && !justLoaded))) {
        lastScene_ = scene;
        Log::Info("redline-lot, first frame of " + scene + " after " + MsSinceStart() + " ms");
    }
    return std::nullopt;
}

std::string GameRun::MsSinceStart() const {
    return std::to_string(std::chrono::duration<double, std::milli>(Clock::now() - processStart_).count());
}

int GameRun::targetFrameRate() const {
    const int fps = engine_ ? engine_->time().targetFrameRate : -1;
    return fps > 0 ? fps : 60;
}

std::optional<Vec2> GameRun::Locate(const std::string& nameOrPath) const {
    if (!frontend_) return std::nullopt;
    GameObject* go = GameObject::Find(nameOrPath);
    if (!go) return std::nullopt;
    return frontend_->Locate(go);
}

int GameRun::Finish() {
    Log::Info("redline-lot, ran " + std::to_string(frames_) + " frames in " +
              std::to_string(std::chrono::duration<double>(Clock::now() - start_).count()) + " s");
    if (cl_.screenshot) {  // the last state, drawn once more
        const ScreenshotResult shot = frontend_->Screenshot(*cl_.screenshot);
        if (shot.status != ScreenshotResult::Status::Written) {
            std::fprintf(stderr,
                         "redline-lot: cannot write the screenshot %s%s%s\n",
                         cl_.screenshot->c_str(),
                         shot.error.empty() ? "" : ": ",
                         shot.error.c_str());
            return 1;
        }
        Log::Info("redline-lot, screenshot written to " + *cl_.screenshot);
    }
    return 0;
}
