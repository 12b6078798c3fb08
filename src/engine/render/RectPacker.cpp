/*
 * Packs rectangles against a skyline, a list of segments that runs left to right over the full
 * width without gaps and holds the first free y of each stretch. Insert asks FitAt about every
 * segment, takes the best, raises the skyline there, then trims and merges to keep the list whole.
 * Gaps left under a raised segment are lost until Reset.
 */
#include "engine/render/RectPacker.h"

#include <algorithm>
#include <climits>

namespace engine {

RectPacker::RectPacker(int width, int height) : width_(std::max(0, width)), height_(std::max(0, height)) { Reset(); }

void RectPacker::Reset() {
    skyline_.assign(1, Segment{0, 0, width_});
    usedArea_ = 0;
}

float RectPacker::Occupancy() const {
    const long long total = static_cast<long long>(width_) * height_;
    return total > 0 ? static_cast<float>(usedArea_) / static_cast<float>(total) : 0.0f;
}

int RectPacker::FitAt(size_t i, int w, int h) const {
    const int x = skyline_[i].x;
    if (x + w > width_) return -1;
    // The rectangle rests on the largest y it spans: 30 wide over segments 20 wide at y 5 and 20
    // wide at y 8 gives 8.
    int y = 0, remaining = w;
    for (size_t j = i; remaining > 0; ++j) {
        if (j >= skyline_.size()) return -1;
        y = std::max(y, skyline_[j].y);
        if (y + h > height_) return -1;
        remaining -= skyline_[j].width;
    }
    return y;
}

std::optional<RectPacker::Position> RectPacker::Insert(int w, int h) {
    if (w <= 0 || h <= 0) return std::nullopt;
    int bestTop = INT_MAX, bestWidth = INT_MAX;
    size_t best = skyline_.size();
    int bestY = 0;
    for (size_t i = 0; i < skyline_.size(); ++i) {
        const int y = FitAt(i, w, h);
        if (y < 0) continue;
        // The smallest bottom edge wins, then the narrower segment; a full tie keeps the leftmost.
        if (y + h < bestTop || (y + h == bestTop && skyline_[i].width < bestWidth)) {
            bestTop = y + h;
            bestWidth = skyline_[i].width;
            best = i;
            bestY = y;
        }
    }
    if (best == skyline_.size()) return std::nullopt;

    const int x = skyline_[best].x;
    skyline_.insert(skyline_.begin() + static_cast<long>(best), Segment{x, bestY + h, w});
    // Trim the segments now under the new one.
    for (size_t i = best + 1; i < skyline_.size();) {
        Segment& s = skyline_[i];
        // A new rectangle over x 0..30 erases a segment at 0..20 and cuts one at 20..70 down to
        // 30..70.
        const int covered = x + w - s.x;
        if (covered <= 0) break;
        if (covered >= s.width) {
            skyline_.erase(skyline_.begin() + static_cast<long>(i));
            continue;
        }
        s.x += covered;
        s.width -= covered;
        break;
    }
    // Merge neighbours at the same height.
    for (size_t i = 0; i + 1 < skyline_.size();) {
        // i stays put after a merge, so a whole run of equal heights collapses into one segment.
        if (skyline_[i].y == skyline_[i + 1].y) {
            skyline_[i].width += skyline_[i + 1].width;
            skyline_.erase(skyline_.begin() + static_cast<long>(i) + 1);
        } else {
            ++i;
        }
    }
    usedArea_ += static_cast<long long>(w) * h;
    return Position{x, bestY};
}

}  // namespace engine
