/*
 * Maps each scene name to the function that builds the scene, and starts the garage art early.
 */
#include "content/Scenes.h"

#include "content/boot/BootScene.h"
#include "content/garage/GarageArt.h"
#include "content/garage/MainMenuScene.h"
#include "content/gallery/GalleryScene.h"
#include "content/gallery/RoadGalleryScene.h"
#include "content/race/GamePlayScene.h"
#include "engine/Scene.h"

namespace content {

std::string FirstScene() { return "Boot"; }

void PrepareArt() { GarageArt::Prepare(); }

void RegisterScenes(const LaunchSettings& settings) {
    // Captures the settings by value: the builder may run after the caller's reference has gone.
    // FirstScene() supplies the name, so the registered scene and the one opened first cannot
    // differ.
    engine::SceneManager::Register(FirstScene(), [settings] { BuildBootScene(settings); });
    engine::SceneManager::Register(kMainMenuSceneName, [] { BuildMainMenuScene(); });
    engine::SceneManager::Register(kGamePlaySceneName, [] { BuildGamePlayScene(); });
    engine::SceneManager::Register("Gallery", [] { BuildGalleryScene(); });
    engine::SceneManager::Register(kRoadGallerySceneName, [] { BuildRoadGalleryScene(); });
}

}  // namespace content
