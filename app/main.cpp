// redline-lot: parses the flags, opens the data directory, the log, sound and (unless headless)
// the window, registers the game's scenes and runs the frame loop.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/Frontend.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/audio/Audio.h"
#include "engine/automation/CommandLine.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/InstanceLock.h"
#include "engine/platform/Random.h"
#include "engine/platform/UrlOpener.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point processStart = Clock::now();  // as near the start as the program gets

int Run(const CommandLine& cl) {
    if (cl.dataDir) DataDirectory::SetPath(*cl.dataDir);
    if (const Result<> dir = DataDirectory::Prepare(); !dir) {
        std::fprintf(stderr, "redline-lot: %s\n", dir.error().c_str());
        return 1;
    }
    InstanceLock instanceLock;  // one game per data directory, held until the game ends
    if (const std::string lockError = instanceLock.Acquire(DataDirectory::Path()); !lockError.empty()) {
        std::fprintf(stderr, "redline-lot: %s\n", lockError.c_str());
        return 1;
    }
    if (!Log::OpenFile(DataDirectory::FilePath("redline-lot.log"))) {
        std::fprintf(stderr, "redline-lot: cannot write the log file in %s\n", DataDirectory::Path().c_str());
        return 1;
    }

    Script script;
    if (cl.script) {
        Result<Script> loaded = Script::Load(*cl.script);
        if (!loaded) {
            std::fprintf(stderr, "redline-lot: %s\n", loaded.error().c_str());
            return 3;
        }
        script = std::move(loaded).value();
    }

    Random::Current().Seed(
        cl.seed ? *cl.seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    UrlOpener::SetHeadless(cl.headless);

    if (!cl.gallery) content::PrepareArt();  // while the window opens
    Audio audio(cl.headless ? AudioBackendKind::Null : AudioBackendKind::Sdl);
    Engine engine({.audio = &audio, .headless = cl.headless});

    std::string frontendError;
    std::unique_ptr<Frontend> frontend = cl.headless ? MakeHeadlessFrontend() : MakeWindowFrontend(frontendError);
    if (!frontend) {
        std::fprintf(stderr, "redline-lot: %s\n", frontendError.c_str());
        return 1;
    }

    content::LaunchSettings launch;
    if (cl.adsAvailable) launch.adsAvailable = *cl.adsAvailable;
    if (cl.videoSeconds) launch.videoSeconds = *cl.videoSeconds;
    content::RegisterScenes(launch);
    frontend->Attach(engine);
    SceneManager::LoadScene(cl.gallery ? std::string("Gallery") : content::FirstScene());

    std::unique_ptr<ScriptRunner> runner;
    if (cl.script) {
        runner = std::make_unique<ScriptRunner>(
            std::move(script), [&](GameObject* go) { return frontend->Locate(go); },
            [&](const std::string& path) { return frontend->Screenshot(path); });
    }

    auto last = Clock::now();
    const auto start = last;
    int64_t frames = 0;
    auto ranFor = [&] {
        Log::Info("redline-lot, ran " + std::to_string(frames) + " frames in " +
                  std::to_string(std::chrono::duration<double>(Clock::now() - start).count()) + " s");
    };
    // A headless run with a script and no other limit ends with the script, once the frame that
    // takes the script's last input has run.
    const bool endWithScript = runner && cl.headless && !cl.frames && !cl.seconds;
    std::string lastScene;
    while (true) {
        if (cl.frames && frames >= *cl.frames) break;
        // Wall-clock time, so a frozen game or a tiny --fixed-dt still ends.
        if (cl.seconds && std::chrono::duration<double>(Clock::now() - start).count() >= *cl.seconds) break;
        if (endWithScript && runner->finished()) break;
        if (!frontend->PumpEvents(engine)) break;  // window closed
        if (engine.quitRequested()) break;

        const auto now = Clock::now();
        float dt = cl.fixedDt ? *cl.fixedDt : std::chrono::duration<float>(now - last).count();
        last = now;
        if (runner) {
            runner->Step(engine.input(), dt);
            if (runner->failed()) {
                std::fprintf(stderr, "redline-lot: %s\n", runner->error().c_str());
                Log::Error("Script, " + runner->error());
                return 3;
            }
        }
        engine.Frame(dt);
        audio.Update(engine.time().unscaledDeltaTime);
        frontend->Draw(engine);
        ++frames;
        // Start-up is measured to the first drawn frame of each scene.
        if (const std::string& scene = SceneManager::GetActiveScene().name(); scene != lastScene) {
            lastScene = scene;
            Log::Info("redline-lot, first frame of " + scene + " after " +
                      std::to_string(std::chrono::duration<double, std::milli>(Clock::now() - processStart).count()) + " ms");
        }

        // Pace to the target frame rate unless the clock is driven by --fixed-dt headless.
        if (!(cl.headless && cl.fixedDt)) {
            const int fps = engine.time().targetFrameRate > 0 ? engine.time().targetFrameRate : 60;
            const auto frameEnd = now + std::chrono::microseconds(1000000 / fps);
            std::this_thread::sleep_until(frameEnd);
        }
    }
    ranFor();
    if (cl.screenshot) {  // the last state, drawn once more
        const ScreenshotResult shot = frontend->Screenshot(*cl.screenshot);
        if (shot.status != ScreenshotResult::Status::Written) {
            std::fprintf(stderr, "redline-lot: cannot write the screenshot %s%s%s\n", cl.screenshot->c_str(),
                         shot.error.empty() ? "" : ": ", shot.error.c_str());
            return 1;
        }
        Log::Info("redline-lot, screenshot written to " + *cl.screenshot);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const Result<CommandLine> parsed = CommandLine::Parse(args);
    if (!parsed) {
        std::fprintf(stderr, "redline-lot: %s\n%s", parsed.error().c_str(), CommandLine::Usage());
        return 2;
    }
    const CommandLine& cl = *parsed;
    if (cl.headless && cl.screenshot) {
        std::fprintf(stderr, "redline-lot: --screenshot needs a window (leave out --headless)\n%s", CommandLine::Usage());
        return 2;
    }
    if (cl.help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    try {
        return Run(cl);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "redline-lot: %s\n", e.what());
        return 1;
    }
}
