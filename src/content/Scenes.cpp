#include "content/Scenes.h"

#include "content/boot/BootScene.h"
#include "engine/Scene.h"

namespace content {

std::string FirstScene() { return "Boot"; }

void RegisterScenes(const LaunchSettings& settings) {
    engine::SceneManager::Register(FirstScene(), [settings] { BuildBootScene(settings); });
}

}  // namespace content
