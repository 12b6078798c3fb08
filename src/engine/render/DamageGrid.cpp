#include "engine/render/DamageGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr size_t kMaxRuns = 48;

// Order matters: the same draws in another order give another sum.
uint64_t Step(uint64_t sum, uint64_t key) {
    uint64_t z = sum + key + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Tile rectangles, in tiles: [c0, c1) x [r0, r1).
struct TileRect {
    int c0, r0, c1, r1;
    int64_t Area() const { return static_cast<int64_t>(c1 - c0) * (r1 - r0); }
    TileRect Union(const TileRect& o) const {
        return {std::min(c0, o.c0), std::min(r0, o.r0), std::max(c1, o.c1), std::max(r1, o.r1)};
    }
};

}  // namespace

void DamageGrid::Begin(int width, int height, uint64_t global) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width != width_ || height != height_ || global != global_) valid_ = false;
    width_ = width;
    height_ = height;
    global_ = global;
    columns_ = (width + kTile - 1) / kTile;
    rows_ = (height + kTile - 1) / kTile;
    allDamaged_ = !valid_;
    sums_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0);
}

void DamageGrid::AddTiles(int c0, int r0, int c1, int r1, uint64_t key) {
    c0 = std::max(c0, 0);
    r0 = std::max(r0, 0);
    c1 = std::min(c1, columns_);
    r1 = std::min(r1, rows_);
    for (int r = r0; r < r1; ++r) {
        uint64_t* row = sums_.data() + static_cast<size_t>(r) * static_cast<size_t>(columns_);
        for (int c = c0; c < c1; ++c) row[c] = Step(row[c], key);
    }
}

void DamageGrid::Add(float x0, float y0, float x1, float y1, uint64_t key) {
    // NaN fails every comparison: such a draw could land anywhere.
    if (!(x0 <= x1) || !(y0 <= y1)) {
        if (std::isnan(x0) || std::isnan(x1) || std::isnan(y0) || std::isnan(y1)) AddTiles(0, 0, columns_, rows_, key);
        return;
    }
    if (x1 <= 0 || y1 <= 0 || x0 >= static_cast<float>(width_) || y0 >= static_cast<float>(height_)) return;
    const auto tile = [](float v) { return static_cast<int>(std::floor(std::clamp(v, -1.0f, 1e8f) / kTile)); };
    // A pixel is touched when the draw reaches into it: [x0, x1) covers tiles floor(x0) .. ceil(x1) - 1.
    const int c0 = tile(x0), r0 = tile(y0);
    const int c1 = static_cast<int>(std::ceil(std::clamp(x1, 0.0f, 1e8f) / kTile));
    const int r1 = static_cast<int>(std::ceil(std::clamp(y1, 0.0f, 1e8f) / kTile));
    AddTiles(c0, r0, std::max(c1, c0 + 1), std::max(r1, r0 + 1), key);
}

const std::vector<DamageGrid::PixelRect>& DamageGrid::Finish(size_t maxRects) {
    rects_.clear();
    changedTiles_ = 0;
    std::vector<TileRect> found;
    if (allDamaged_) {
        if (columns_ > 0 && rows_ > 0) found.push_back({0, 0, columns_, rows_});
        changedTiles_ = columns_ * rows_;
    } else {
        // Runs of changed tiles in each row; a run under one of the same columns extends it.
        std::vector<size_t> open;  // indices into found, rects that reach the row before
        std::vector<size_t> next;
        for (int r = 0; r < rows_; ++r) {
            next.clear();
            for (int c = 0; c < columns_;) {
                const size_t i = static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(c);
                if (sums_[i] == last_[i]) {
                    ++c;
                    continue;
                }
                int end = c + 1;
                while (end < columns_ &&
                       sums_[i + static_cast<size_t>(end - c)] != last_[i + static_cast<size_t>(end - c)])
                    ++end;
                changedTiles_ += end - c;
                const auto same = std::find_if(
                    open.begin(), open.end(), [&](size_t k) { return found[k].c0 == c && found[k].c1 == end; });
                if (same != open.end()) {
                    found[*same].r1 = r + 1;
                    next.push_back(*same);
                } else {
                    found.push_back({c, r, end, r + 1});
                    next.push_back(found.size() - 1);
                }
                c = end;
            }
            std::swap(open, next);
        }
        // Merge the pair that wastes the fewest tiles until few enough are left, and any pair
        // whose union wastes nothing (overlapping or side by side).
        maxRects = std::max<size_t>(maxRects, 1);
        if (found.size() > kMaxRuns) {
            // Scattered all over: pairing them would cost more than it saves.
            TileRect all = found.front();
            for (const TileRect& t : found) all = all.Union(t);
            found.assign(1, all);
        }
        while (found.size() > 1) {
            size_t bestA = 0, bestB = 1;
            int64_t bestWaste = INT64_MAX;
            for (size_t a = 0; a < found.size(); ++a)
                for (size_t b = a + 1; b < found.size(); ++b) {
                    const int64_t waste = found[a].Union(found[b]).Area() - found[a].Area() - found[b].Area();
                    if (waste < bestWaste) {
                        bestWaste = waste;
                        bestA = a;
                        bestB = b;
                    }
                }
            if (found.size() <= maxRects && bestWaste > 0) break;
            found[bestA] = found[bestA].Union(found[bestB]);
            found.erase(found.begin() + static_cast<long>(bestB));
        }
    }
    for (const TileRect& t : found) {
        PixelRect p{t.c0 * kTile, t.r0 * kTile, t.c1 * kTile, t.r1 * kTile};
        p.width = std::min(p.width, width_) - p.x;
        p.height = std::min(p.height, height_) - p.y;
        if (!p.empty()) rects_.push_back(p);
    }
    std::swap(last_, sums_);
    valid_ = true;
    return rects_;
}

}  // namespace engine
