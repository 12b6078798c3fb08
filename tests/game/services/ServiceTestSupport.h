#pragma once
// A small boot for the service-front tests: a fresh data directory, an engine with the silent
// sound backend, the four fronts created as the boot scene creates them, and the analytics file
// read back without its time stamps.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/TempDir.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/SessionRecorderManager.h"
#include "game/services/SoundController.h"
#include "game/state/DataManager.h"
#include "sdk/AdNetwork.h"

namespace services_test {

struct Fronts {
    AnalyticsManager* analytics = nullptr;
    SessionRecorderManager* recorder = nullptr;
    AdsManager* ads = nullptr;
    SoundController* sound = nullptr;
};

class ServiceTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.1f;

    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        previousDir_ = engine::DataDirectory::Path();
        engine::DataDirectory::SetPath(dir.Path());
        DataManager::playerData = PlayerData{};
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{.audio = &audio});
    }
    void TearDown() override {
        engine_.reset();
        DataManager::playerData = PlayerData{};
        engine::DataDirectory::SetPath(previousDir_);
        engine::Log::SetStderrEnabled(true);
    }

    // The boot scene's service objects, each on its own object, their fields set before creation.
    static Fronts CreateFronts(sdk::AdNetwork::Settings adSettings = {}) {
        Fronts f;
        engine::Engine::Current().BeginBatch();
        f.analytics = engine::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
        f.recorder = engine::GameObject::Create("SessionRecorderManager")->AddComponent<SessionRecorderManager>();
        f.ads = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        f.ads->adNetworkSettings = adSettings;
        f.sound = engine::GameObject::Create("SoundController")->AddComponent<SoundController>();
        engine::Engine::Current().EndBatch();
        return f;
    }

    // Frames of kStep until `seconds` of unscaled time have passed.
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds / kStep + 0.5);
        for (int i = 0; i < frames; ++i) engine_->Frame(kStep);
    }

    // An analytics file, one entry per line, without the "t" member.
    static std::vector<std::string> ReadLines(const std::string& file) {
        std::istringstream in(TempDir::Read(file));
        std::vector<std::string> lines;
        static const std::regex stamp(R"(^\{"t":[^,]*,)");
        for (std::string line; std::getline(in, line);) lines.push_back(std::regex_replace(line, stamp, "{"));
        return lines;
    }
    // This run's analytics file.
    std::vector<std::string> Lines() const { return ReadLines(dir.File("analytics.jsonl")); }
    // Lines written from entry `from` on.
    std::vector<std::string> LinesFrom(size_t from) const {
        auto all = Lines();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
    }

    static std::string EventLine(const std::string& name, const std::string& params = "") {
        return R"({"service":"events","name":")" + name + R"(","params":{)" + params + "}}";
    }
    static std::string AdLine(const std::string& action, const std::string& type, const std::string& network,
                              const std::string& placement) {
        return R"({"service":"design","kind":"ad","action":")" + action + R"(","adType":")" + type +
               R"(","network":")" + network + R"(","placement":")" + placement + R"("})";
    }
    static std::string DesignLine(const std::string& name) {
        return R"({"service":"design","kind":"design","name":")" + name + R"("})";
    }

    TempDir dir;
    engine::Audio audio{engine::AudioBackendKind::Null};
    std::unique_ptr<engine::Engine> engine_;

private:
    std::string previousDir_;
};

}  // namespace services_test
