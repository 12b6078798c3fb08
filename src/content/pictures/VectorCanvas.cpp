/*
 * Paints shapes and pictures into a float buffer and converts it to an 8-bit bitmap at the end.
 * Fill and Draw both composite through Blend and report their area to Touch, which keeps one
 * rectangle around all the painting. Outline works from the alpha drawn so far, so it belongs
 * after the drawing it should surround, and it widens that rectangle itself. ToBitmap reads only
 * inside the rectangle, so any new painting method must keep it up to date.
 */
#include "content/pictures/VectorCanvas.h"

#include <algorithm>
#include <cmath>

namespace content {

using engine::Bitmap;
using engine::Color;
using engine::Rgba8;
using engine::Vec2;

Color VectorCanvas::Paint::At(float y) const {
    // Covers solid paints, whose y0 and y1 are both 0, and avoids a division by zero. Otherwise a
    // gradient from 10 to 30 is a quarter of the way to `bottom` at y = 15, and holds its end
    // colours beyond the range.
    if (y1 <= y0) return top;
    return Color::Lerp(top, bottom, engine::Clamp01((y - y0) / (y1 - y0)));
}

// Negative sizes become 0. The rectangle starts inside out, with its minimum at the far edge and
// its maximum at -1, so the first Touch sets all four sides.
VectorCanvas::VectorCanvas(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_)), minX_(width_), minY_(height_) {}

void VectorCanvas::Fill(std::span<const VectorShape> shapes, const Paint& paint, float feather) {
    if (shapes.empty()) return;
    // A feather below 1 would make edges harder than plain anti-aliasing, and 0 would divide by
    // zero below.
    feather = std::max(feather, 1.0f);
    Vec2 mn = shapes[0].Min(), mx = shapes[0].Max();
    for (const VectorShape& s : shapes) {
        mn = {std::min(mn.x, s.Min().x), std::min(mn.y, s.Min().y)};
        mx = {std::max(mx.x, s.Max().x), std::max(mx.y, s.Max().y)};
    }
    // The box grows by the feather so that the soft edge outside the shapes is not cut off, and is
    // clipped so the loops stay in the buffer. Wholly off the canvas, it comes out empty and the
    // loops do nothing.
    const int x0 = std::max(0, static_cast<int>(std::floor(mn.x - feather)));
    const int y0 = std::max(0, static_cast<int>(std::floor(mn.y - feather)));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(mx.x + feather)));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(mx.y + feather)));
    Touch(x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y) {
        // Sampled at the pixel's centre, and once per row because paint varies only with y.
        const Color c = paint.At(y + 0.5f);
        for (int x = x0; x <= x1; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            // Coverage adds up: exact for pieces that only touch, so a shared edge is solid.
            float coverage = 0;
            for (const VectorShape& s : shapes) {
                // Distance is negative inside. On the outline coverage is 0.5, half a feather
                // inside it reaches 1, and half a feather outside it reaches 0. Two pieces sharing
                // an edge give 0.5 + 0.5 there.
                coverage += engine::Clamp01(0.5f - s.Distance(p) / feather);
                if (coverage >= 1.0f) break;
            }
            if (coverage > 0) Blend(x, y, c, std::min(coverage, 1.0f));
        }
    }
}

void VectorCanvas::Touch(int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_ - 1);
    y1 = std::min(y1, height_ - 1);
    if (x0 > x1 || y0 > y1) return;
    minX_ = std::min(minX_, x0);
    minY_ = std::min(minY_, y0);
    maxX_ = std::max(maxX_, x1);
    maxY_ = std::max(maxY_, y1);
}

void VectorCanvas::Draw(const Bitmap& picture, int x, int y) {
    // The picture may stick out past the canvas: Touch clips the rectangle, and the loop skips the
    // pixels outside.
    Touch(x, y, x + picture.width() - 1, y + picture.height() - 1);
    for (int py = 0; py < picture.height(); ++py)
        for (int px = 0; px < picture.width(); ++px) {
            const int tx = x + px, ty = y + py;
            if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
            const Rgba8 s = picture.At(px, py);
            if (s.a == 0) continue;
            // The bitmap's colour is passed on in straight alpha, since Blend does the
            // premultiplying.
            Blend(tx, ty, s.ToColor(), 1.0f);
        }
}

void VectorCanvas::Outline(float width, Color color) {
    if (width <= 0 || pixels_.empty()) return;
    // With a width of 2 the reach is 3: offsets up to 1.5 pixels away weigh 1, an offset of 2
    // weighs 0.5, and those at 3 weigh 0 and are left out.
    const int reach = static_cast<int>(std::ceil(width + 0.5f));
    // Offsets within reach and how much of a pixel at that distance the band covers.
    struct Tap {
        int dx, dy;
        float weight;
    };
    std::vector<Tap> taps;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const float w = engine::Clamp01(width + 0.5f - std::hypot(static_cast<float>(dx), static_cast<float>(dy)));
            if (w > 0) taps.push_back({dx, dy, w});
        }
    // The band is measured in full before any pixel changes; written in place, it would grow out
    // of its own freshly painted pixels.
    std::vector<float> band(pixels_.size(), 0.0f);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            // The band hardly shows beneath an opaque pixel, so the costly search is skipped
            // there.
            if (At(x, y).a >= 0.999f) {
                band[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = 1.0f;
                continue;
            }
            float best = 0;
            for (const Tap& t : taps) {
                const int sx = x + t.dx, sy = y + t.dy;
                if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) continue;
                // The strongest neighbour counts, not the sum, so the band does not thicken where
                // much of the drawing is close by.
                best = std::max(best, At(sx, sy).a * t.weight);
                if (best >= 1.0f) break;
            }
            band[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = best;
        }
    // The drawing over the band: result = drawing + band * (1 - drawing alpha).
    if (maxX_ >= minX_) {
        // Without this, ToBitmap would cut off the part of the band outside the old rectangle.
        minX_ = std::max(0, minX_ - reach);
        minY_ = std::max(0, minY_ - reach);
        maxX_ = std::min(width_ - 1, maxX_ + reach);
        maxY_ = std::min(height_ - 1, maxY_ + reach);
    }
    for (size_t i = 0; i < pixels_.size(); ++i) {
        Pixel& p = pixels_[i];
        // A half-covered edge pixel under a full opaque band gains the missing 0.5 and becomes
        // solid.
        const float a = color.a * band[i] * (1.0f - p.a);
        p.r += color.r * a;
        p.g += color.g * a;
        p.b += color.b * a;
        p.a += a;
    }
}

Bitmap VectorCanvas::ToBitmap() const {
    Bitmap bmp(width_, height_);
    if (maxX_ < minX_) return bmp;
    for (int y = minY_; y <= maxY_; ++y)
        for (int x = minX_; x <= maxX_; ++x) {
            const Pixel& p = At(x, y);
            // Nearly empty pixels are skipped, as dividing by such a small alpha would blow up the
            // colour.
            if (p.a <= 1e-4f) continue;
            const float inv = 1.0f / p.a;
            bmp.At(x, y) = Rgba8::From({p.r * inv, p.g * inv, p.b * inv, p.a});
        }
    // Two passes of colour bleeding into the transparent surroundings: in pass p a pixel takes
    // the mean colour of its neighbours that were painted or took a colour in an earlier pass.
    const int x0 = std::max(0, minX_ - 2), y0 = std::max(0, minY_ - 2);
    const int x1 = std::min(width_ - 1, maxX_ + 2), y1 = std::min(height_ - 1, maxY_ + 2);
    const int w = x1 - x0 + 1;
    // 0 means no colour yet, 1 painted, 2 or 3 the pass that coloured the pixel.
    std::vector<uint8_t> generation(static_cast<size_t>(w) * static_cast<size_t>(y1 - y0 + 1), 0);
    const auto gen = [&](int x, int y) -> uint8_t& { return generation[static_cast<size_t>(y - y0) * static_cast<size_t>(w) + static_cast<size_t>(x - x0)]; };
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (bmp.At(x, y).a > 0) gen(x, y) = 1;
    for (uint8_t pass = 2; pass <= 3; ++pass)
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                if (gen(x, y) != 0) continue;
                int r = 0, g = 0, b = 0, n = 0;
                for (int sy = std::max(y - 1, y0); sy <= std::min(y + 1, y1); ++sy)
                    for (int sx = std::max(x - 1, x0); sx <= std::min(x + 1, x1); ++sx) {
                        const uint8_t k = gen(sx, sy);
                        // Pixels coloured in the current pass do not count, so the result does not
                        // depend on the scanning order.
                        if (k == 0 || k >= pass) continue;
                        const Rgba8 q = bmp.At(sx, sy);
                        r += q.r;
                        g += q.g;
                        b += q.b;
                        ++n;
                    }
                if (n == 0) continue;
                // Alpha stays 0: the pixel remains invisible and only lends its colour to
                // filtering.
                bmp.At(x, y) = Rgba8{static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n), static_cast<uint8_t>(b / n), 0};
                gen(x, y) = pass;
            }
    return bmp;
}

}  // namespace content
