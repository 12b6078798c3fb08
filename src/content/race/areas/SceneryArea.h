#pragma once
// The road's dressing: pools of trees, rocks, three kinds of houses, two kinds of barrels (some
// of them lamps tagged "SpotLight"), speed boosters, the jump ramp and the finish arch, and the
// dresser that places them.
namespace engine {
class GameObject;
}

class EnvironmentManager;

namespace content::race_areas {

struct Scenery {
    EnvironmentManager* dresser = nullptr;
    engine::GameObject* ramp = nullptr;
    engine::GameObject* finish = nullptr;
};

Scenery BuildScenery();

}  // namespace content::race_areas
