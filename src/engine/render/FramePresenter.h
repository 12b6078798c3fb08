#pragma once
// Shows the renderer's frames in their window. Where the window can show parts of its back buffer
// and keep the rest (Window::ShowParts) and the renderer draws straight into it, each frame draws
// and shows only what changed; otherwise every frame is drawn whole and swapped in.
#include "engine/platform/Window.h"
#include "engine/render/GlesRenderer.h"

namespace engine {

class FramePresenter {
public:
    // Both outlive the presenter.
    FramePresenter(Window& window, GlesRenderer& renderer);
    FramePresenter(const FramePresenter&) = delete;
    FramePresenter& operator=(const FramePresenter&) = delete;

    // Frames are drawn and shown in parts.
    bool inParts() const { return inParts_; }
    // Shows the frame just drawn.
    void Present();

private:
    Window& window_;
    GlesRenderer& renderer_;
    bool inParts_ = false;
    std::vector<Window::Area> areas_;
};

}  // namespace engine
