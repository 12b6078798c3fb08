#pragma once
// A small anti-aliased painter for pictures drawn in code (car tokens, icons): shapes filled with
// a colour or a vertical gradient, composited over what is there, in premultiplied floats. Shapes
// filled in one call are united first, so where they touch no seam shows.
#include <initializer_list>
#include <span>
#include <vector>

#include "content/pictures/VectorShape.h"
#include "engine/Math.h"
#include "engine/render/Bitmap.h"

namespace content {

class VectorCanvas {
public:
    // A colour, or a vertical gradient from `top` at y0 to `bottom` at y1.
    struct Paint {
        engine::Color top = engine::Color::White();
        engine::Color bottom = engine::Color::White();
        float y0 = 0, y1 = 0;
        static Paint Solid(engine::Color c) { return {c, c, 0, 0}; }
        static Paint Vertical(engine::Color top, engine::Color bottom, float y0, float y1) { return {top, bottom, y0, y1}; }
        engine::Color At(float y) const;
    };

    VectorCanvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Fills the union of the shapes. `feather` widens the soft edge (1 = plain anti-aliasing).
    void Fill(std::span<const VectorShape> shapes, const Paint& paint, float feather = 1.0f);
    void Fill(const VectorShape& shape, const Paint& paint, float feather = 1.0f) { Fill({&shape, 1}, paint, feather); }
    void Fill(std::initializer_list<VectorShape> shapes, const Paint& paint, float feather = 1.0f) {
        Fill(std::span<const VectorShape>(shapes.begin(), shapes.size()), paint, feather);
    }
    // Draws a picture with its top-left at (x, y), over what is there.
    void Draw(const engine::Bitmap& picture, int x, int y);
    // Puts a band of `width` pixels of `color` around everything drawn so far, underneath it.
    void Outline(float width, engine::Color color);

    // Straight alpha; fully transparent pixels take the colour of their neighbours, so filtering
    // never darkens an edge.
    engine::Bitmap ToBitmap() const;

private:
    struct Pixel {
        float r = 0, g = 0, b = 0, a = 0;
    };
    Pixel& At(int x, int y) { return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)]; }
    const Pixel& At(int x, int y) const {
        return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    }
    // Source over: the colour at `coverage` over the pixel, in premultiplied terms.
    void Blend(int x, int y, engine::Color c, float coverage) {
        const float a = c.a * coverage;
        if (a <= 0) return;
        Pixel& p = At(x, y);
        const float keep = 1.0f - a;
        p.r = c.r * a + p.r * keep;
        p.g = c.g * a + p.g * keep;
        p.b = c.b * a + p.b * keep;
        p.a = a + p.a * keep;
    }
    // Widens the painted area to the rectangle (inclusive, clipped to the canvas).
    void Touch(int x0, int y0, int x1, int y1);

    int width_, height_;
    std::vector<Pixel> pixels_;
    // A rectangle holding everything painted so far, inclusive (none while maxX < minX).
    int minX_, minY_, maxX_ = -1, maxY_ = -1;
};

}  // namespace content
