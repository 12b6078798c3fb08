/*
 * Holds the pixel operations of the bitmap: filling, clipped row-by-row copying and flipping in
 * place.
 */
#include "engine/render/Bitmap.h"

#include <algorithm>
#include <cmath>

namespace engine {

Bitmap::Bitmap(int width, int height, Rgba8 fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * height_, fill) {}

void Bitmap::Fill(Rgba8 c) { std::fill(pixels_.begin(), pixels_.end(), c); }

void Bitmap::Blit(const Bitmap& src, int x, int y) {
    // Clips to both pictures: with x = -3, x0 is 0 and x0 - x skips the first three source
    // columns.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + src.width()), y1 = std::min(height_, y + src.height());
    if (x1 <= x0) return;
    for (int py = y0; py < y1; ++py)
        std::copy_n(src.Data() + static_cast<size_t>(py - y) * src.width() + (x0 - x), x1 - x0, &At(x0, py));
}

void Bitmap::FlipVertical() {
    // Stops at half the height, so an odd middle row stays put.
    for (int y = 0; y < height_ / 2; ++y)
        std::swap_ranges(&At(0, y), &At(0, y) + width_, &At(0, height_ - 1 - y));
}

}  // namespace engine
