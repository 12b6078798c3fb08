#pragma once
// Mesh data on the CPU: one entry per vertex in each array (normals and colours may be left empty:
// up and white), triangles as index triples wound
// clockwise seen from the front (left-handed space). The renderer uploads a mesh on first use and
// again after MarkChanged(); a car is one mesh built by appending its parts, so it costs one draw.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Mesh {
public:
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;

    Mesh();
    Mesh(const Mesh& other);
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(const Mesh& other);
    Mesh& operator=(Mesh&& other) noexcept;

    // Identity and edit count, for the renderer's GPU copy.
    uint64_t id() const { return id_; }
    uint32_t version() const { return version_; }
    // Call after editing the arrays of a mesh the renderer has already drawn or whose bounds were
    // asked for (Append, Clear and assignment call it themselves).
    void MarkChanged() { ++version_; }

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    // The arrays agree in length (or normals, colours are empty) and every index names a vertex.
    bool IsValid() const;
    void Clear();

    // Appends `part` moved by `transform`; `color` replaces the part's vertex colours when given.
    // A mirroring transform flips the winding so the faces still point outwards.
    void Append(const Mesh& part, const Mat4& transform = Mat4{}, std::optional<Color> color = std::nullopt);

    // Axis-aligned bounds of the positions (both zero for an empty mesh), remembered until the
    // next change.
    void Bounds(Vec3& min, Vec3& max) const;
    // A sphere around every position (of the bounds' box), remembered until the next change.
    void BoundingSphere(Vec3& centre, float& radius) const;

private:
    uint64_t id_;
    uint32_t version_ = 0;
    mutable uint32_t boundsVersion_ = ~0u;
    mutable Vec3 boundsMin_, boundsMax_;
    mutable uint32_t sphereVersion_ = ~0u;
    mutable Vec3 sphereCentre_;
    mutable float sphereRadius_ = 0;
};

}  // namespace engine
