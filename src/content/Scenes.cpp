#include "content/Scenes.h"

#include "engine/Scene.h"

namespace content {

std::string FirstScene() { return "Boot"; }

void RegisterScenes(const LaunchSettings& /*settings*/) {
    // The boot scene; the game's objects join it as they are built.
    engine::SceneManager::Register(FirstScene(), [] {});
}

}  // namespace content
