#pragma once
// The OpenGL ES 3.0 renderer. Needs a current GL ES 3.0 context (the Window makes one) for its
// whole life: destroy it before the window.
//
// The window has one sample per pixel (a multisampled window is slow to open on some drivers).
// With one sample everything is drawn straight into it. With several, the 3D scene (with the
// opaque 2D under it) is drawn into a multisampled target of its own with the depth buffer, kept
// from frame to frame: only the parts where something drawn there changed are drawn again (see
// DamageGrid) and resolved; each frame the window gets the scene's rows from it and the 2D layer
// drawn straight on top. A window that keeps its back buffer between frames (DrawIntoKeptWindow)
// gets, with one sample, only the parts of the frame that changed.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/DamageGrid.h"
#include "engine/render/Renderer.h"

namespace engine {

class GlesRenderer : public Renderer {
public:
    struct Options {
        // Samples per pixel of the 3D scene, for smooth edges (fewer where the driver offers
        // fewer; 0 or 1: none).
        int samples = 4;
        // Multisampling on a software renderer too, where it costs about a third more processor
        // time a frame (off: such a renderer draws with one sample).
        bool samplesInSoftware = false;
    };

    // Nothing (and a log line) when there is no usable context or a shader does not build.
    static std::unique_ptr<GlesRenderer> Create(const Options& options);
    static std::unique_ptr<GlesRenderer> Create() { return Create(Options{}); }
    ~GlesRenderer() override;

    bool headless() const override { return false; }
    std::optional<Bitmap> ReadPixels() override;

    // Off: the multisampled target's rows, or a kept window, are drawn whole every frame (to
    // compare against, and to measure what drawing only what changed saves).
    void SetPartialRedraw(bool on);
    // Samples per pixel the scene is drawn with (0: one), known from the first frame on.
    int samples() const;
    // The window keeps its back buffer from frame to frame (it shows only the parts drawn, see
    // Window::ShowParts). Drawing straight into it (one sample), the renderer then draws only
    // where something changed (see DamageGrid). True when it does.
    bool DrawIntoKeptWindow(bool keeps);
    // Where the last frame drew, pixels top row first: the whole window, or with a kept window the
    // parts that changed (none when nothing did).
    const std::vector<DamageGrid::PixelRect>& lastDrawn() const;

protected:
    void Submit(const Frame& frame, FrameStats& stats) override;

private:
    struct Gpu;
    explicit GlesRenderer(std::unique_ptr<Gpu> gpu);
    // One sample per pixel: everything straight into the window, which has the depth buffer.
    void DrawStraight(const Frame& frame, FrameStats& stats, size_t hoisted);
    // Several: the scene's rows through the kept target, then the 2D layer into the window.
    void DrawThroughTarget(const Frame& frame, FrameStats& stats, size_t hoisted);
    // One, into a window that kept the frame before: only the parts that changed.
    void DrawKept(const Frame& frame, FrameStats& stats, size_t hoisted);
    // The window's cleared pixels in `part`: the 2D layer's opaque draws under the rest, the 3D
    // scene in its rows where they leave it visible, the rest of the 2D layer on top; with
    // `onlyMeeting`, only the draws that reach into the part (their boxes found by the damage).
    void DrawPart(
        const Frame& frame, FrameStats& stats, size_t hoisted, const DamageGrid::PixelRect& part, bool onlyMeeting);
    // The meshes, particles, trails and labels (with `clip`, pixels top row first: only those
    // that reach into it); depth-tested, blending on when called and after.
    void DrawScene(const Frame& frame, FrameStats& stats, const DamageGrid::PixelRect* clip);
    std::unique_ptr<Gpu> gpu_;
};

}  // namespace engine
