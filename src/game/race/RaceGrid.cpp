// Default opponent grid and line-ups.
#include "game/race/RaceGrid.h"

#include <array>
#include <cstddef>

namespace {

using Row = std::array<int32_t, race_grid::kPlaces>;

// One grid place; its index in kGrid is the place number used by every list built below.
// startPoint and z rise together over the table (0.00424 with 3.21, 0.0732 with 55.4), so change
// them as a pair.
struct Place {
    float startPoint;
    float width;
    int32_t laneCount;
    // startLane counts from 1 up to laneCount: place 3 starts in lane 6 of 6, place 0 in lane 2 of
    // 6.
    int32_t startLane;
    float x;
    float z;
};
// The start fractions are not in grid order (place 3 starts behind place 1); used as stored.
constexpr std::array<Place, race_grid::kPlaces> kGrid{{
    {0.00424f, 10, 6, 2, -3, 3.21f},
    {0.0158f, 10, 6, 3, -1, 12},
    {0.024f, 5, 6, 5, 1.5f, 18.84f},
    {0.00997f, 10, 6, 6, 5, 7.54f},
    {0.02375f, 10, 7, 1, -5, 17.96f},
    {0.0289f, 10, 7, 4, -0.15f, 21.87f},
    {0.0352f, 10, 7, 3, -2.68f, 26.64f},
    {0.033f, 10, 7, 5, 1.85f, 24.5f},
    {0.0394f, 5, 7, 4, 0.01f, 29.82f},
    {0.04402f, 10, 7, 2, -2.68f, 33.28f},
    {0.04662f, 10, 7, 4, 0, 35.25f},
    {0.05617f, 10, 6, 2, -2.68f, 42.47f},
    {0.06428f, 5, 7, 7, 2.4f, 48.6f},
    {0.0732f, 5, 7, 1, -2.68f, 55.4f},
}};

// Each row is one line-up and each column a grid place; the value is a car body index below
// kBodies. A body may appear twice in a row: the first has 16 at places 1 and 5.
constexpr std::array<Row, 21> kLineUps{{
    {9, 16, 10, 19, 6, 16, 1, 7, 13, 8, 4, 18, 11, 1},
    {7, 3, 15, 4, 6, 17, 14, 12, 3, 6, 2, 17, 5, 17},
    {15, 3, 19, 8, 16, 6, 11, 12, 2, 0, 19, 5, 16, 10},
    {11, 8, 19, 13, 19, 11, 16, 17, 5, 6, 1, 3, 9, 16},
    {18, 12, 17, 5, 16, 3, 11, 4, 7, 1, 15, 7, 12, 0},
    {16, 11, 19, 6, 4, 4, 19, 7, 2, 16, 2, 14, 17, 10},
    {12, 3, 14, 9, 19, 0, 8, 4, 18, 15, 17, 13, 1, 17},
    {6, 19, 2, 2, 12, 4, 4, 18, 15, 17, 5, 14, 12, 9},
    {13, 10, 12, 11, 8, 2, 4, 13, 17, 6, 15, 8, 9, 1},
    {1, 0, 14, 5, 19, 7, 16, 10, 18, 17, 3, 15, 9, 0},
    {10, 15, 8, 12, 10, 16, 1, 18, 11, 9, 6, 14, 7, 0},
    {14, 16, 7, 3, 10, 13, 14, 3, 16, 10, 17, 9, 8, 12},
    {9, 8, 17, 2, 12, 18, 11, 3, 11, 17, 1, 13, 2, 14},
    {8, 17, 9, 12, 3, 15, 6, 11, 1, 10, 13, 2, 19, 16},
    {1, 19, 15, 12, 18, 14, 2, 8, 17, 3, 5, 10, 7, 16},
    {10, 12, 14, 17, 2, 13, 16, 8, 6, 5, 5, 15, 19, 7},
    {4, 14, 7, 2, 11, 7, 16, 12, 0, 8, 18, 14, 13, 2},
    {16, 7, 13, 16, 19, 6, 5, 1, 12, 18, 7, 18, 1, 12},
    {1, 8, 9, 11, 12, 3, 4, 1, 8, 14, 18, 16, 7, 10},
    {15, 5, 13, 16, 7, 0, 6, 4, 5, 7, 1, 12, 11, 1},
    {16, 10, 19, 0, 3, 10, 6, 15, 17, 12, 18, 2, 7, 12},
}};

// Copies one field of every place into a new vector, keeping grid order, so index i means the same
// place in all the lists. T must be named by the caller, since it appears only in the return type.
template <class T, class F>
std::vector<T> Column(F pick) {
    std::vector<T> out;
    out.reserve(kGrid.size());
    for (const Place& p : kGrid) out.push_back(pick(p));
    return out;
}

}  // namespace

namespace race_grid {

std::vector<float> StartPoints() { return Column<float>([](const Place& p) { return p.startPoint; }); }
std::vector<float> Widths() { return Column<float>([](const Place& p) { return p.width; }); }
std::vector<int32_t> LaneCounts() { return Column<int32_t>([](const Place& p) { return p.laneCount; }); }
std::vector<int32_t> StartLanes() { return Column<int32_t>([](const Place& p) { return p.startLane; }); }
// The table holds no height, so y is 0: place 0 gives (-3, 0, 3.21).
std::vector<engine::Vec3> StartPositions() {
    return Column<engine::Vec3>([](const Place& p) { return engine::Vec3{p.x, 0.f, p.z}; });
}
std::vector<AiCarRandomGenerationData> LineUps() {
    std::vector<AiCarRandomGenerationData> out(kLineUps.size());
    // Copies the fixed-size row into the line-up's own list, so changing a returned line-up leaves
    // the table as it was.
    for (size_t r = 0; r < out.size(); ++r) out[r].carIndex.assign(kLineUps[r].begin(), kLineUps[r].end());
    return out;
}

}  // namespace race_grid
