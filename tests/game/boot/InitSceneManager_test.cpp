/*
 * Runs the boot loader frame by frame until the active scene changes and records what each drawn
 * frame showed. The test then checks that the frame just before the switch had the finished
 * loading state, and that the loader had picked the right scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boot/InitSceneManager.h"
#include "game/services/ServiceTestSupport.h"

namespace {

class InitSceneManagerTest : public services_test::ServiceTest {};

}  // namespace

TEST_F(InitSceneManagerTest, TheLoadingScreenIsDrawnAtItsLastStateBeforeTheGarageReplacesIt) {
    engine::SceneManager::Register("MainMenu", [] { engine::GameObject::Create("Garage"); });
    DataManager::playerData.isUserPlayedTutorial = true;
    CreateFronts();
    engine::GameObject* screen = engine::GameObject::Create("LoadingScreen");
    auto* text = screen->AddComponent<engine::Text>();
    auto* bar = engine::GameObject::Create("Bar")->AddComponent<engine::Image>();
    auto* loader = engine::GameObject::Create("InitSceneManager")->AddComponent<InitSceneManager>();
    loader->loadingText = text;
    loader->slider = bar;
    const std::string boot = engine::SceneManager::GetActiveScene().name();

    // What each drawn frame shows: the loading text while the boot scene is up, then the garage.
    // The boot scene's objects are gone once the garage is up.
    std::vector<std::string> drawn;
    // Copied on each frame of the boot scene, because the loader is gone once the garage is up and
    // can't be read after the loop.
    std::string chosen;
    for (int i = 0; i < 12; ++i) {
        engine_->Frame(kStep);
        if (engine::SceneManager::GetActiveScene().name() != boot) {
            drawn.push_back("garage");
            break;
        }
        drawn.push_back(text->text() + " / " + std::to_string(bar->fillAmount()));
        chosen = loader->sceneToLoad;
    }
    // With three entries or more, the index size - 2 below is valid and points at a loading frame.
    ASSERT_GE(drawn.size(), 3u);
    EXPECT_EQ(drawn.back(), "garage");
    EXPECT_EQ(drawn[drawn.size() - 2], "Loading ... 100% / " + std::to_string(0.9f)) << testing::PrintToString(drawn);
    EXPECT_EQ(chosen, "MainMenu");
}
