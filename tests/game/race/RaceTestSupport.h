#pragma once
// A small race for the race tests: an engine with the silent sound backend, the service fronts,
// a player record, and helpers that make the race's behaviours on their own objects and step
// the clock.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Random.h"
#include "engine/platform/TempDir.h"
#include "engine/render/MeshBuilder.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/race/GamePlayDataHolder.h"
#include "game/race/GamePlayManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/SessionRecorderManager.h"
#include "game/services/SoundController.h"
#include "game/state/DataManager.h"

namespace race_test {

class RaceTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        previousDir_ = engine::DataDirectory::Path();
        engine::DataDirectory::SetPath(dir.Path());
        DataManager::playerData = PlayerData{};
        DataManager::playerData.isUserPlayedTutorial = true;
        DataManager::gameSettings = GameSettings{};
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{.audio = &audio});
        engine::Random::Current().Seed(7);
        engine_->BeginBatch();
        engine::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
        engine::GameObject::Create("SessionRecorderManager")->AddComponent<SessionRecorderManager>();
        engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        engine::GameObject::Create("SoundController")->AddComponent<SoundController>();
        engine_->EndBatch();
    }
    void TearDown() override {
        engine_.reset();
        DataManager::playerData = PlayerData{};
        DataManager::gameSettings = GameSettings{};
        engine::DataDirectory::SetPath(previousDir_);
        engine::Log::SetStderrEnabled(true);
    }

    void Run(double seconds) {
        const int frames = static_cast<int>(seconds / kStep + 0.5);
        for (int i = 0; i < frames; ++i) engine_->Frame(kStep);
    }

    // The main camera at the origin looking along +z, and a body with a 2-unit box mesh: for the
    // behaviours that look after far meshes. Call inside Batch.
    void MakeCameraAndBody() {
        camera = engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        body = engine::GameObject::Create("Body");
        mesh = body->AddComponent<engine::MeshRenderer>();
        mesh->mesh = std::make_shared<const engine::Mesh>(engine::MeshBuilder::Box({2, 2, 2}));
    }
    engine::GameObject* camera = nullptr;
    engine::GameObject* body = nullptr;
    engine::MeshRenderer* mesh = nullptr;

    // Objects made inside `make` are created together, as a scene load creates its objects.
    void Batch(const std::function<void()>& make) {
        engine_->BeginBatch();
        make();
        engine_->EndBatch();
    }

    // A race manager with the default set-ups, `rows` result rows and 14 flag slots; no car.
    GamePlayManager* MakeManager(int rows = 14) {
        GamePlayManager* m = nullptr;
        Batch([&] {
            m = engine::GameObject::Create("GamePlayManager")->AddComponent<GamePlayManager>();
            m->inGameData.testData = GamePlayDataHolder::DefaultSetups();
            m->inGameData.countryIcons.resize(14);
            m->ingameCashText = engine::GameObject::Create("Cash")->AddComponent<engine::Text>();
            m->playerRankText = engine::GameObject::Create("Rank")->AddComponent<engine::Text>();
            for (int i = 0; i < rows; ++i) {
                m->topPlayerText.push_back(engine::GameObject::Create("Row")->AddComponent<engine::Text>());
                m->topPlayerAvatarImage.push_back(engine::GameObject::Create("Flag")->AddComponent<engine::Image>());
            }
        });
        return m;
    }

    TempDir dir;
    engine::Audio audio{engine::AudioBackendKind::Null};
    std::unique_ptr<engine::Engine> engine_;

private:
    std::string previousDir_;
};

}  // namespace race_test
