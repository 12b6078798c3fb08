/*
 * Feeds the frame's delta time and the object's position to the trail simulation.
 */
#include "engine/scene3d/TrailRenderer.h"

#include "engine/Engine.h"

namespace engine {

void TrailRenderer::LateUpdate() { simulation.Update(Engine::Current().time().deltaTime, transform()->position()); }

}  // namespace engine
