#pragma once
// Registers the game's scenes with the running engine and names the first one.
#include <string>

namespace content {

struct LaunchSettings {
    bool adsAvailable = true;
    float videoSeconds = 5.0f;
};

void RegisterScenes(const LaunchSettings& settings);
// Starts making the art of the later scenes ahead, on worker threads.
void PrepareArt();
// The scene the program opens first.
std::string FirstScene();

}  // namespace content
