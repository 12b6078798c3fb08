#include "content/race/RaceCarData.h"

#include <algorithm>
#include <array>

#include "game/race/SpeedData.h"

namespace content {
namespace {

// Per tier of ten models: the margin over the slowest opponent of the field at that model, for
// the tier's first model, and what each further model of the tier adds. Chosen with race-sim so
// that in every tier the median rank stays between 4 and 10 and a win comes in more than one
// race in ten: the better cars of a tier win, the first ones fight in the pack.
struct TierSpeed {
    float margin;
    float perModel;
};
constexpr std::array<TierSpeed, 4> kTiers{{{2.0f, 1.0f}, {2.0f, 0.9f}, {1.6f, 0.85f}, {0.65f, 0.85f}}};

}  // namespace

float RaceCarData::PlayerCarSpeed(int model) {
    const int k = std::clamp(model, 0, SpeedData::kKeyCount - 1);
    const TierSpeed& t = kTiers[static_cast<size_t>(k / 10)];
    return SpeedData::GetAiCarSpeed(k).aiCarSpeeds[0] + t.margin + t.perModel * static_cast<float>(k % 10);
}

}  // namespace content
