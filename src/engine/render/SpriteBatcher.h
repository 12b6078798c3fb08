#pragma once
// Collects textured triangles into as few draws as possible, one texture per draw. Fans are added
// in drawing order, each after SetTexture. In the regrouping mode (the 2D layer), Finish reorders
// them by texture wherever that cannot change the picture: a fan moves ahead of earlier fans of
// other textures only when their bounds do not overlap, so UI pictures from the atlas and glyphs
// from a font page end up in a few draws. Without regrouping (sprites in the 3D scene, whose order
// matters for blending in depth) a new draw starts at each texture change. Fans marked opaque
// (every pixel they cover is fully opaque) are drawn without blending. Clipping to a rectangle is
// done on the geometry, so scroll views do not break batches.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/render/SpriteVertex.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteBatcher {
public:
    struct Batch {
        uint32_t firstIndex = 0, indexCount = 0;
        std::shared_ptr<Texture> texture;  // null: the white texture
        bool opaque = false;               // drawn without blending
    };

    explicit SpriteBatcher(bool regroup = false) : regroup_(regroup) {}

    void Clear();
    // The texture of the fans that follow, and whether they cover their pixels wholly.
    void SetTexture(const std::shared_ptr<Texture>& texture, bool opaque = false);
    // A polygon triangulated as a fan from its first vertex (convex, or star-shaped around it).
    // With a clip rectangle, only the part inside it is kept (x and y; exact, attributes interpolated).
    void AddFan(const SpriteVertex* vertices, int count, const Rect* clip = nullptr);
    // Builds the draws; later fans are not taken until Clear.
    void Finish();

    const std::vector<SpriteVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<Batch>& batches() const { return batches_; }
    size_t triangleCount() const { return indices_.size() / 3; }
    // Batches that draw something.
    int drawCount() const;

private:
    struct Fan {
        uint32_t firstIndex = 0, indexCount = 0;
        int texture = 0;  // index into textures_
        bool opaque = false;
        float left = 0, top = 0, right = 0, bottom = 0;
        int level = 0;
    };
    void AddFanGeometry(const SpriteVertex* v, int count, const Rect* clip);
    void Emit(const SpriteVertex* v, int count);
    void EmitClippedTriangle(const SpriteVertex& a, const SpriteVertex& b, const SpriteVertex& c, const Rect& clip);
    void Regroup();

    bool regroup_;
    bool finished_ = false;
    std::vector<SpriteVertex> vertices_;
    std::vector<uint32_t> indices_, fanIndices_;
    std::vector<Batch> batches_;
    std::vector<std::shared_ptr<Texture>> textures_;
    std::vector<Fan> fans_;
    int texture_ = -1;
    bool opaque_ = false;
    // Regrouping scratch, kept between frames: the fans touching each cell, in order, each with
    // the highest level of it and the fans before it there.
    struct CellEntry {
        uint32_t fan;
        int upTo;
    };
    std::vector<std::vector<CellEntry>> cells_;
    std::vector<uint32_t> seen_;
    std::vector<std::pair<uint64_t, uint32_t>> order_;  // the sort keys of the fans, and the fans
    // The last frame's fans and their levels.
    struct LastFan {
        float left, top, right, bottom;
        const Texture* texture;
        bool opaque;
        int level;
        bool Same(const Fan& f, const std::vector<std::shared_ptr<Texture>>& textures) const {
            return left == f.left && top == f.top && right == f.right && bottom == f.bottom && opaque == f.opaque &&
                   texture == textures[static_cast<size_t>(f.texture)].get();
        }
    };
    std::vector<LastFan> lastFans_;
};

}  // namespace engine
