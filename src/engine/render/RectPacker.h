#pragma once
// Places rectangles into a fixed-size area without overlap (skyline, bottom-left rule): the atlas
// packs many small pictures into one texture with it.
#include <optional>
#include <vector>

namespace engine {

class RectPacker {
public:
    struct Position {
        int x = 0, y = 0;
        bool operator==(const Position&) const = default;
    };

    RectPacker(int width, int height);

    // Top-left corner of a free place for a width x height rectangle; nothing when none is left.
    std::optional<Position> Insert(int width, int height);
    void Reset();

    int width() const { return width_; }
    int height() const { return height_; }
    // Area used by inserted rectangles, 0..1.
    float Occupancy() const;

private:
    struct Segment {
        int x, y, width;  // the skyline is at height y over [x, x + width)
    };
    // Lowest y at which a rectangle of this width fits starting at segment i, or -1.
    int FitAt(size_t i, int width, int height) const;

    int width_, height_;
    long long usedArea_ = 0;
    std::vector<Segment> skyline_;
};

}  // namespace engine
