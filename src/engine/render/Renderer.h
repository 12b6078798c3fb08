#pragma once
// The drawing interface the engine's components use. It knows matrices, meshes, colours, pictures,
// rectangles and text, nothing of scene objects.
//
// One frame:
//   BeginFrame(drawable size) -> SetCamera / SetLighting -> DrawMesh, DrawParticles, DrawRibbon,
//   DrawLabel (3D) and DrawQuad, DrawText, PushClip/PopClip (2D) in any mix -> EndFrame()
//   -> ReadPixels / SaveScreenshot if wanted -> the window presents.
// EndFrame draws the opaque meshes, then transparent meshes, particles, trails and labels in call
// order (depth-tested, not depth-written), then the 2D layer in call order on top.
//
// Both implementations build the same batches, so draw calls and triangles are counted alike with
// and without a GPU. Set the camera before drawing particles, trails and labels: they are turned
// to face it as they are drawn.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Bitmap.h"
#include "engine/render/CanvasQuad.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/Font.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBatcher.h"
#include "engine/render/Particle.h"
#include "engine/render/Rect.h"
#include "engine/render/RibbonPoint.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatcher.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextStyle.h"

namespace engine {

class Renderer {
public:
    Renderer();
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    virtual bool headless() const = 0;

    // Frame. width x height is the drawable size in pixels.
    void BeginFrame(int width, int height);
    void EndFrame();
    bool inFrame() const { return inFrame_; }
    // Counters of the last finished frame.
    const FrameStats& lastFrameStats() const { return lastStats_; }

    // 3D. Camera and lighting stay until changed.
    void SetClearColor(Color color) { clearColor_ = color; }
    void SetCamera(const Mat4& view, const Mat4& projection);
    void SetLighting(const SceneLighting& lighting) { lighting_ = lighting; }
    const Mat4& view() const { return view_; }
    const Mat4& projection() const { return projection_; }
    Vec3 cameraPosition() const { return cameraPosition_; }

    // The mesh must stay unchanged until EndFrame; holding it shared keeps it alive that long.
    // A tint with alpha below 1 draws it blended, after the opaque meshes. Meshes wholly outside
    // the camera's view are skipped (counted in FrameStats::culledMeshes). Small opaque meshes
    // share one draw, moved into place on the CPU once and kept while they stay put; one that
    // moved since the frame before (the same mesh at the same turn of the frame's calls) is drawn
    // on its own, placed by the GPU, so nothing is merged again each frame.
    void DrawMesh(const std::shared_ptr<const Mesh>& mesh, const Mat4& model, Color tint = Color::White());
    // Camera-facing squares; no sprite: plain squares of their colour.
    void DrawParticles(std::span<const Particle> particles, const Sprite* sprite = nullptr);
    // A camera-facing strip through the points, colour and width interpolated between them.
    void DrawRibbon(std::span<const RibbonPoint> points, const Sprite* sprite = nullptr);
    // Text facing the camera, centred on `position`, one line `height` world units tall. The style's
    // size is the raster size in pixels; its alignment is ignored (always centred).
    void DrawLabel(Font& font, std::string_view text, Vec3 position, float height, const TextStyle& style);

    // 2D layer, in canvas units (see CanvasScaler).
    void SetCanvasReference(Vec2 referenceResolution, float matchWidthOrHeight);
    const CanvasScaler& canvas() const { return canvas_; }
    void DrawQuad(const CanvasQuad& quad);
    // The font must stay alive until EndFrame.
    void DrawText(Font& font, std::string_view text, const Rect& rect, const TextStyle& style);
    // Later 2D draws show only inside the rectangle (intersected with the enclosing clips).
    void PushClip(const Rect& rect);
    void PopClip();

    // The finished frame's pixels, top row first (after EndFrame, before the window presents).
    // Nothing when there are no pixels (headless).
    virtual std::optional<Bitmap> ReadPixels() = 0;
    bool SaveScreenshot(const std::string& path);

protected:
    struct MeshDraw {
        std::shared_ptr<const Mesh> mesh;
        Mat4 model;
        Color tint;
    };
    struct Frame {
        int width = 0, height = 0;
        Color clearColor;
        Mat4 view, projection;
        SceneLighting lighting;
        MeshBatcher merged;                  // small opaque meshes in place: one draw, kept between frames
        bool mergedChanged = true;           // merged differs from the frame before
        std::vector<MeshDraw> meshes;        // large opaque meshes: one draw each
        std::vector<MeshDraw> transparent;   // blended meshes: one draw each, after the opaque ones
        SpriteBatcher world;                 // particles, trails, labels
        SpriteBatcher canvas{true};          // the 2D layer, regrouped by texture
        Mat4 canvasProjection;
        // Pixel rows [sceneTop, sceneBottom), top first, outside which opaque 2D bands hide the
        // 3D scene wholly: it need not be drawn there.
        int sceneTop = 0, sceneBottom = 0;
    };
    // Draws the frame; adds the uploads it made to `stats`.
    virtual void Submit(const Frame& frame, FrameStats& stats) = 0;

private:
    bool Drawing(const char* what);
    void FindSceneRows();
    void Rejected(const Mesh& mesh);
    bool OutsideView(const Mesh& mesh, const Mat4& model) const;
    void EmitGlyphs(Font& font, std::string_view text, const Rect& rect, const TextStyle& style, float pixelScale,
                    SpriteBatcher& batch, const Rect* clip, bool snap, const Vec3* origin, Vec3 right, Vec3 down);

    // Text layouts kept while they are drawn every frame: a text is laid out again only when its
    // font, text, box, size, alignment or scale change. Two generations: what was not drawn in a
    // frame is dropped at the end of the next.
    struct LayoutKey {
        uint64_t font;
        std::string text;
        float x, y, width, height, size, lineSpacing, pixelScale;
        int align, verticalAlign;
        bool wrap;
    };
    struct LayoutKeyView {
        uint64_t font;
        std::string_view text;
        float x, y, width, height, size, lineSpacing, pixelScale;
        int align, verticalAlign;
        bool wrap;
    };
    struct LayoutHash {
        using is_transparent = void;
        size_t operator()(const LayoutKeyView& k) const;
        size_t operator()(const LayoutKey& k) const;
    };
    struct LayoutEqual {
        using is_transparent = void;
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            return a.font == b.font && a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height &&
                   a.size == b.size && a.lineSpacing == b.lineSpacing && a.pixelScale == b.pixelScale &&
                   a.align == b.align && a.verticalAlign == b.verticalAlign && a.wrap == b.wrap &&
                   std::string_view(a.text) == std::string_view(b.text);
        }
    };
    struct CachedLayout {
        std::vector<TextLayout::PlacedGlyph> placed;
        int outlinePx = 0;                        // what `outline` holds glyphs for; 0: none yet
        std::vector<const Font::Glyph*> outline;  // the stroked glyphs, one per placed glyph
    };
    using LayoutCache = std::unordered_map<LayoutKey, CachedLayout, LayoutHash, LayoutEqual>;
    CachedLayout& Layout(Font& font, std::string_view text, const Rect& rect, const TextStyle& style, float pixelScale);
    LayoutCache layouts_, oldLayouts_;

    // What the merged draw was made of, to know when to make it again.
    struct MergeKey {
        uint64_t mesh;
        uint32_t version;
        Mat4 model;
        Color tint;
        bool operator==(const MergeKey& o) const;
    };
    std::vector<MergeKey> candidates_, lastCandidates_;  // every small opaque mesh, in call order
    std::vector<MergeKey> steady_, lastSteady_;          // of those, the ones merged
    std::vector<MeshDraw> steadyDraws_;
    bool mergedValid_ = false;

    bool inFrame_ = false;
    bool warnedOutsideFrame_ = false;
    FrameStats stats_, lastStats_;
    Frame frame_;
    Color clearColor_{0, 0, 0, 1};
    Mat4 view_, projection_;
    Vec3 cameraPosition_, cameraRight_{1, 0, 0}, cameraUp_{0, 1, 0};
    float frustum_[6][4] = {};  // planes (normal, offset) facing inwards, normalised; all zero: no culling
    SceneLighting lighting_;
    CanvasScaler canvas_;
    std::vector<Rect> clips_;
    struct Band {
        float top, bottom;  // canvas units
    };
    std::vector<Band> opaqueBands_;                // opaque 2D rectangles as wide as the screen, this frame
    std::unordered_set<uint64_t> rejectedMeshes_;  // logged once each
};

}  // namespace engine
