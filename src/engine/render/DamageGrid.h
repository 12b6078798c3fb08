#pragma once
// Which parts of the screen changed since the frame before. The screen is cut into tiles; each
// tile sums up, in drawing order, everything drawn over it (a key per draw that stands for how it
// looks). A tile whose sum differs from the last frame's shows something else and is drawn again;
// every other tile would come out pixel for pixel as it was, so its pixels are kept.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class DamageGrid {
public:
    static constexpr int kTile = 32;  // pixels a side

    struct PixelRect {
        int x = 0, y = 0, width = 0, height = 0;  // top row first
        bool empty() const { return width <= 0 || height <= 0; }
        bool operator==(const PixelRect&) const = default;
    };

    // Starts a frame of width x height pixels. `global` sums up what every pixel depends on; a new
    // size or a new `global` damages the whole screen, as does a frame after Invalidate().
    void Begin(int width, int height, uint64_t global);
    // A draw over the pixels [x0, x1) x [y0, y1) (fractions widen to whole pixels; outside the
    // screen is ignored).
    void Add(float x0, float y0, float x1, float y1, uint64_t key);
    // Ends the frame: the rectangles to draw again, at most `maxRects` of them, covering every
    // changed tile (clipped to the screen). Empty when nothing changed.
    const std::vector<PixelRect>& Finish(size_t maxRects = 4);
    // The kept pixels are lost (a new target, a context reset): the next frame draws everything.
    void Invalidate() { valid_ = false; }

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    // Changed tiles of the last finished frame.
    int changedTiles() const { return changedTiles_; }

private:
    void AddTiles(int c0, int r0, int c1, int r1, uint64_t key);

    int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
    uint64_t global_ = 0;
    bool valid_ = false;      // last_ holds the frame before, of the same size and global
    bool allDamaged_ = true;  // this frame draws everything
    std::vector<uint64_t> sums_, last_;
    std::vector<PixelRect> rects_;
    int changedTiles_ = 0;
};

}  // namespace engine
