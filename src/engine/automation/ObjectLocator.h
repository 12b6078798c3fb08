#pragma once
// Where an object is on the screen, for scripted input: the centre of a UI rect, or the projection
// of a world object through the main camera.
#include <optional>

#include "engine/Math.h"

namespace engine {

class GameObject;

std::optional<Vec2> LocateOnScreen(GameObject* go);

}  // namespace engine
