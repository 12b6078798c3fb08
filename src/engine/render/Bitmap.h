#pragma once
// An RGBA picture in memory, 8 bits per channel, row 0 at the top. Pictures drawn in code, glyphs
// and screenshots all pass through it.
#include <cstdint>
#include <vector>

#include "engine/render/Rgba8.h"

namespace engine {

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Rgba8 fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    Rgba8& At(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    Rgba8 At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const Rgba8* Data() const { return pixels_.data(); }
    Rgba8* Data() { return pixels_.data(); }
    const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(pixels_.data()); }

    void Fill(Rgba8 c);
    // Copies src with its top-left at (x, y); parts outside are dropped.
    void Blit(const Bitmap& src, int x, int y);
    void FlipVertical();

private:
    int width_ = 0, height_ = 0;
    std::vector<Rgba8> pixels_;
};

}  // namespace engine
