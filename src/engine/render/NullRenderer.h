#pragma once
// The renderer of headless runs: builds and counts every frame exactly like the GPU one (so tests
// and tools see real draw-call and triangle counts) and draws nothing. Needs no display.
#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    bool headless() const override { return true; }
    std::optional<Bitmap> ReadPixels() override { return std::nullopt; }

    // Frames submitted since creation.
    int64_t frameCount() const { return frames_; }

protected:
    void Submit(const Frame& frame, FrameStats& stats) override;

private:
    int64_t frames_ = 0;
};

}  // namespace engine
