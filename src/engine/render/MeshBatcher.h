#pragma once
// Merges small meshes into one shared draw each frame: their vertices are moved into world space
// on the CPU (with the tint baked into the colour), which is far cheaper than a draw call per
// scenery piece. Large meshes stay on the GPU and are drawn one by one.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshVertex.h"

namespace engine {

class MeshBatcher {
public:
    // Meshes up to this many vertices are merged.
    static constexpr size_t kMaxMergedVertices = 1024;
    static bool Mergeable(const Mesh& mesh) { return mesh.vertexCount() <= kMaxMergedVertices; }

    void Clear();
    // False (nothing added) for a mesh whose indices name missing vertices.
    bool Add(const Mesh& mesh, const Mat4& model, Color tint);

    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    size_t triangleCount() const { return indices_.size() / 3; }
    bool empty() const { return indices_.empty(); }
    // Axis-aligned bounds of the merged vertices (both zero when there are none).
    void Bounds(Vec3& min, Vec3& max) const;

private:
    std::vector<MeshVertex> vertices_;
    std::vector<uint32_t> indices_;
    Vec3 min_{INFINITY, INFINITY, INFINITY}, max_{-INFINITY, -INFINITY, -INFINITY};
};

}  // namespace engine
