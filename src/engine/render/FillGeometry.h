#pragma once
// The visible part of an image with a fill amount, as exact geometry: a cut quad for a horizontal
// fill (left to right), a triangle fan around the centre for a radial fill (clockwise from the top,
// angles measured in the image's own 0..1 square so a quarter always ends at the right edge's
// middle). Texture coordinates follow the cut, so the picture does not stretch.
#include <array>

#include "engine/Math.h"
#include "engine/render/Rect.h"

namespace engine {

enum class FillMethod { None, Horizontal, Radial360 };

class FillGeometry {
public:
    struct Vertex {
        Vec2 position;
        Vec2 uv;
    };
    // A polygon triangulated as a fan from vertex 0; empty when nothing shows.
    struct Polygon {
        std::array<Vertex, 8> vertices;
        int count = 0;
        int TriangleCount() const { return count >= 3 ? count - 2 : 0; }
        float Area() const;
    };

    static Polygon Full(const Rect& rect, const Rect& uv);
    static Polygon Horizontal(const Rect& rect, const Rect& uv, float amount);
    static Polygon Radial360(const Rect& rect, const Rect& uv, float amount);
    static Polygon Make(FillMethod method, const Rect& rect, const Rect& uv, float amount);
};

}  // namespace engine
