#pragma once
// The cars: the player's body for each of the 40 models (the garage's mesh, with exhaust flames,
// tyre trails and the skid sound), the twenty opponent bodies with their name labels, the jumper
// car, and the opponent field that places them.
#include <functional>
#include <vector>

namespace engine {
class GameObject;
}

class AiCarController;
class AiCarsManager;

namespace content::race_areas {

struct Cars {
    std::vector<std::function<engine::GameObject*()>> playerCars;  // one per model
    AiCarsManager* field = nullptr;
    AiCarController* jumper = nullptr;
};

// The field manager is made here, but its cars are spawned when the scene's objects are created.
Cars BuildCars();

}  // namespace content::race_areas
