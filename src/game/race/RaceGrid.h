#pragma once
// Default opponent grid of a race, indexed by grid place 0..13: start fraction along the path,
// lane band width, lane count, 1-based start lane, placed start position and the 21 line-ups.
// The opponent field manager takes its field initialisers from here.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "game/race/AiCarRandomGenerationData.h"

namespace race_grid {

constexpr int kPlaces = 14;
constexpr int kBodies = 20;  // opponent car bodies a line-up may name

std::vector<float> StartPoints();
std::vector<float> Widths();
std::vector<int32_t> LaneCounts();
std::vector<int32_t> StartLanes();
std::vector<engine::Vec3> StartPositions();
std::vector<AiCarRandomGenerationData> LineUps();

}  // namespace race_grid
