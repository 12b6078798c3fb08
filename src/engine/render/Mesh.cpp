/*
 * Holds mesh geometry on the CPU and joins meshes by baking a transform into the appended
 * vertices. Each construction, copying and moving included, takes a fresh id, while assignment
 * keeps the target's id and raises its version. That version also guards the remembered bounds:
 * Bounds and BoundingSphere recompute only when their stored version differs from the mesh's, so
 * direct edits to the public arrays need MarkChanged before either is asked again.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

namespace {
uint64_t nextMeshId = 1;

// Upper 3x3 of m, inverted and transposed: the matrix for normals under non-uniform scale.
void NormalMatrix(const Mat4& m, float out[9], float& det) {
    const float a = m(0, 0), b = m(0, 1), c = m(0, 2);
    const float d = m(1, 0), e = m(1, 1), f = m(1, 2);
    const float g = m(2, 0), h = m(2, 1), i = m(2, 2);
    det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // The cofactor matrix is the inverse-transpose times det; with det's sign taken out, only a
    // positive scale is left, which normalising removes.
    out[0] = e * i - f * h; out[1] = -(d * i - f * g); out[2] = d * h - e * g;
    out[3] = -(b * i - c * h); out[4] = a * i - c * g; out[5] = -(a * h - b * g);
    out[6] = b * f - c * e; out[7] = -(a * f - c * d); out[8] = a * e - b * d;
    // A mirror scale of (-1, 1, 1) gives det -1 and cofactors (1, -1, -1) on the diagonal;
    // negating them yields (-1, 1, 1), so normals flip along x only.
    if (det < 0)
        for (int k = 0; k < 9; ++k) out[k] = -out[k];
}
}  // namespace

Mesh::Mesh() : id_(nextMeshId++) {}
Mesh::Mesh(const Mesh& o)
    : positions(o.positions), normals(o.normals), colors(o.colors), indices(o.indices), id_(nextMeshId++) {}
Mesh::Mesh(Mesh&& o) noexcept
    : positions(std::move(o.positions)), normals(std::move(o.normals)), colors(std::move(o.colors)),
      indices(std::move(o.indices)), id_(nextMeshId++) {
    // The source keeps its id but has lost its arrays, so its version must rise too or its
    // remembered bounds would still count as current.
    o.MarkChanged();
}

Mesh& Mesh::operator=(const Mesh& o) {
    if (this != &o) {
        positions = o.positions;
        normals = o.normals;
        colors = o.colors;
        indices = o.indices;
        MarkChanged();
    }
    return *this;
}

Mesh& Mesh::operator=(Mesh&& o) noexcept {
    if (this != &o) {
        positions = std::move(o.positions);
        normals = std::move(o.normals);
        colors = std::move(o.colors);
        indices = std::move(o.indices);
        MarkChanged();
        o.MarkChanged();
    }
    return *this;
}

bool Mesh::IsValid() const {
    const size_t n = positions.size();
    if ((!normals.empty() && normals.size() != n) || (!colors.empty() && colors.size() != n) || indices.size() % 3 != 0)
        return false;
    // An empty index list passes, and so does a wholly empty mesh.
    return std::all_of(indices.begin(), indices.end(), [n](uint32_t i) { return i < n; });
}

void Mesh::Clear() {
    positions.clear();
    normals.clear();
    colors.clear();
    indices.clear();
    MarkChanged();
}

void Mesh::Append(const Mesh& part, const Mat4& t, std::optional<Color> color) {
    // Taken before any vertex is added, since the part's indices count from its own first vertex:
    // with 4 vertices already here, the part's index 2 becomes 6.
    const uint32_t base = static_cast<uint32_t>(positions.size());
    float nm[9], det;
    NormalMatrix(t, nm, det);
    positions.reserve(positions.size() + part.positions.size());
    for (size_t i = 0; i < part.positions.size(); ++i) {
        positions.push_back(t.MultiplyPoint(part.positions[i]));
        // A normal and a colour are pushed for each position, with defaults where the part has
        // none, so the arrays stay aligned only if this mesh's own were at full length beforehand.
        const Vec3 n = i < part.normals.size() ? part.normals[i] : Vec3::Up();
        normals.push_back(Vec3{nm[0] * n.x + nm[1] * n.y + nm[2] * n.z, nm[3] * n.x + nm[4] * n.y + nm[5] * n.z,
                               nm[6] * n.x + nm[7] * n.y + nm[8] * n.z}
                              .Normalized());
        colors.push_back(color ? *color : (i < part.colors.size() ? part.colors[i] : Color::White()));
    }
    // A mirror reverses the turning sense of a triangle, so its last two corners are swapped: (0,
    // 1, 2) is stored as (0, 2, 1).
    const bool flip = det < 0;
    for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        indices.push_back(base + part.indices[i]);
        indices.push_back(base + part.indices[flip ? i + 2 : i + 1]);
        indices.push_back(base + part.indices[flip ? i + 1 : i + 2]);
    }
    MarkChanged();
}

void Mesh::Bounds(Vec3& mn, Vec3& mx) const {
    if (boundsVersion_ != version_) {
        boundsVersion_ = version_;
        Vec3 lo, hi;
        // Starting from a real vertex rather than zero keeps the origin out of the box when the
        // mesh lies away from it.
        if (!positions.empty()) lo = hi = positions[0];
        for (const Vec3& p : positions) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        boundsMin_ = lo;
        boundsMax_ = hi;
    }
    mn = boundsMin_;
    mx = boundsMax_;
}

}  // namespace engine

namespace engine {

void Mesh::BoundingSphere(Vec3& centre, float& radius) const {
    if (sphereVersion_ != version_) {
        Vec3 lo, hi;
        Bounds(lo, hi);
        sphereCentre_ = (lo + hi) * 0.5f;
        // Half the box's diagonal reaches its corners: a box from (-3, -4, 0) to (3, 4, 0) has
        // diagonal 10, so radius 5 around the origin.
        sphereRadius_ = (hi - lo).Length() * 0.5f;
        sphereVersion_ = version_;
    }
    centre = sphereCentre_;
    radius = sphereRadius_;
}

}  // namespace engine
