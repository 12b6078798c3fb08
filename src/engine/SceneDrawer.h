#pragma once
// Draws the current scene: the main camera's view of every active mesh, particle system, trail
// and 3D label, then the UI on top. When the UI covers the whole screen opaquely, the 3D scene is
// skipped. Call between nothing: it begins and ends the renderer's frame.
namespace engine {

class Renderer;
class Font;

class SceneDrawer {
public:
    static void Draw(Renderer& renderer, int drawableWidth, int drawableHeight);
};

}  // namespace engine
