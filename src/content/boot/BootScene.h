#pragma once
#include "content/Scenes.h"

namespace content {

// The first scene: the save store, the service fronts (which survive every load), the boot loader
// and its loading screen.
void BuildBootScene(const LaunchSettings& settings);

}  // namespace content
