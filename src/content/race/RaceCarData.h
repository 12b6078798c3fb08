#pragma once
// The player car's base speed per model (world units per second along the road). The field
// speeds up with the player's model (the opponent speed table); these keep each tier a contest.
namespace content {

class RaceCarData {
public:
    static float PlayerCarSpeed(int model);
};

}  // namespace content
