#pragma once
// Collects textured triangles in drawing order into as few draws as possible: one batch holds up
// to kTextureSlots textures (the shader picks one per vertex), so pictures from the UI atlas and
// glyphs from a font atlas alternate without breaking the batch. Clipping to a rectangle is done
// on the geometry, so scroll views do not break batches either.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/render/SpriteVertex.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteBatcher {
public:
    static constexpr int kTextureSlots = 8;
    struct Batch {
        uint32_t firstIndex = 0, indexCount = 0;
        std::array<std::shared_ptr<Texture>, kTextureSlots> textures;  // null: the white texture
        int textureCount = 0;
    };

    void Clear();
    // The slot of `texture` in the open batch; a new batch opens when all slots hold other textures.
    uint8_t Slot(const std::shared_ptr<Texture>& texture);
    // A polygon triangulated as a fan from its first vertex (convex, or star-shaped around it).
    // With a clip rectangle, only the part inside it is kept (x and y; exact, attributes interpolated).
    void AddFan(const SpriteVertex* vertices, int count, const Rect* clip = nullptr);

    const std::vector<SpriteVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<Batch>& batches() const { return batches_; }
    size_t triangleCount() const { return indices_.size() / 3; }
    // Batches that draw something.
    int drawCount() const;

private:
    void Emit(const SpriteVertex* v, int count);
    void EmitClippedTriangle(const SpriteVertex& a, const SpriteVertex& b, const SpriteVertex& c, const Rect& clip);

    std::vector<SpriteVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Batch> batches_;
};

}  // namespace engine
