/*
 * Gathers meshes into one vertex list and one index list, with positions and normals already
 * transformed. Add checks the indices first, then appends vertices, widens the running bounds and
 * shifts the indices past the vertices already held. Clear must run before a new batch is
 * gathered, or the old geometry stays in it.
 */
#include "engine/render/MeshBatcher.h"

#include <algorithm>

namespace engine {

void MeshBatcher::Clear() {
    vertices_.clear();
    indices_.clear();
    // Inverted infinite bounds let the first vertex set both ends; max_ is derived from min_, so
    // the order of these two lines matters.
    min_ = Vec3{INFINITY, INFINITY, INFINITY};
    max_ = -min_;
}

void MeshBatcher::Bounds(Vec3& mn, Vec3& mx) const {
    const bool none = vertices_.empty();
    mn = none ? Vec3{} : min_;
    mx = none ? Vec3{} : max_;
}

bool MeshBatcher::Add(const Mesh& mesh, const Mat4& m, Color tint) {
    const size_t n = mesh.positions.size();
    // The check comes before anything is resized, so a refused mesh leaves the batch as it was.
    uint32_t highest = 0;
    for (uint32_t k : mesh.indices) highest = std::max(highest, k);
    if (!mesh.indices.empty() && highest >= n) return false;  // drawing it would read past the vertices

    // Normals by the cofactors of the upper 3x3 (inverse-transpose up to a scale), sign-corrected.
    const float a = m(0, 0), b = m(0, 1), c = m(0, 2), d = m(1, 0), e = m(1, 1), f = m(1, 2);
    const float g = m(2, 0), h = m(2, 1), i = m(2, 2);
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    const float s = det < 0 ? -1.0f : 1.0f;
    const float n00 = s * (e * i - f * h), n01 = -s * (d * i - f * g), n02 = s * (d * h - e * g);
    const float n10 = -s * (b * i - c * h), n11 = s * (a * i - c * g), n12 = -s * (a * h - b * g);
    const float n20 = s * (b * f - c * e), n21 = -s * (a * f - c * d), n22 = s * (a * e - b * d);

    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    // An array of the wrong length is ignored as a whole, unlike in Mesh::Append, which falls back
    // vertex by vertex.
    const bool hasNormals = mesh.normals.size() == n, hasColors = mesh.colors.size() == n;
    vertices_.resize(vertices_.size() + n);
    // Taken after the resize, which may move the storage.
    MeshVertex* out = vertices_.data() + base;
    for (size_t k = 0; k < n; ++k) {
        const Vec3 p = mesh.positions[k];
        out[k].position = {m.m[0] * p.x + m.m[4] * p.y + m.m[8] * p.z + m.m[12],
                           m.m[1] * p.x + m.m[5] * p.y + m.m[9] * p.z + m.m[13],
                           m.m[2] * p.x + m.m[6] * p.y + m.m[10] * p.z + m.m[14]};
        const Vec3 w = out[k].position;
        min_ = {std::min(min_.x, w.x), std::min(min_.y, w.y), std::min(min_.z, w.z)};
        max_ = {std::max(max_.x, w.x), std::max(max_.y, w.y), std::max(max_.z, w.z)};
        const Vec3 nv = hasNormals ? mesh.normals[k] : Vec3::Up();
        out[k].normal = Vec3{n00 * nv.x + n01 * nv.y + n02 * nv.z, n10 * nv.x + n11 * nv.y + n12 * nv.z,
                             n20 * nv.x + n21 * nv.y + n22 * nv.z}
                            .Normalized();
        const Color col = hasColors ? mesh.colors[k] : Color::White();
        // Tint multiplies each channel before the conversion to Rgba8: 0.5 tinted by 0.5 gives
        // 0.25.
        out[k].color = Rgba8::From({col.r * tint.r, col.g * tint.g, col.b * tint.b, col.a * tint.a});
    }
    const bool flip = det < 0;
    const size_t first = indices_.size();
    // Rounds down to whole triangles, matching the loop below: 7 indices make room for 6.
    indices_.resize(first + mesh.indices.size() / 3 * 3);
    uint32_t* idx = indices_.data() + first;
    for (size_t k = 0; k + 2 < mesh.indices.size(); k += 3) {
        idx[k] = base + mesh.indices[k];
        idx[k + 1] = base + mesh.indices[flip ? k + 2 : k + 1];
        idx[k + 2] = base + mesh.indices[flip ? k + 1 : k + 2];
    }
    return true;
}

}  // namespace engine
