#pragma once
// The OpenGL ES 3.0 renderer. Needs a current GL ES 3.0 context (the Window makes one) for its
// whole life: destroy it before the window.
#include <memory>
#include <unordered_map>

#include "engine/render/Renderer.h"

namespace engine {

class GlesRenderer : public Renderer {
public:
    // Nothing (and a log line) when there is no usable context or a shader does not build.
    static std::unique_ptr<GlesRenderer> Create();
    ~GlesRenderer() override;

    bool headless() const override { return false; }
    std::optional<Bitmap> ReadPixels() override;

protected:
    void Submit(const Frame& frame, FrameStats& stats) override;

private:
    struct Gpu;
    explicit GlesRenderer(std::unique_ptr<Gpu> gpu);
    // The meshes, particles, trails and labels; depth-tested, blending on when called and after.
    void DrawScene(const Frame& frame, FrameStats& stats);
    std::unique_ptr<Gpu> gpu_;
};

}  // namespace engine
