#pragma once
// Pictures of the reward panels, drawn in code once: the two wheels, their pointer, the loot box
// closed and open, the parachute gift, the sound button's two pictures and the fourteen flags
// that are the players' avatars (and the racers' flags).
#include <memory>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"

namespace content {

struct RewardArt {
    using Picture = std::shared_ptr<const engine::Sprite>;

    static constexpr int kFlagCount = 14;

    Picture wheelFace;  // six sectors, sector i centred i x 60 degrees clockwise from the top
    Picture dailyFace;  // six sectors, sector k centred k x 60 degrees counter-clockwise from the top
    Picture wheelRim;   // the rim with its light bulbs, drawn over the face (does not turn)
    Picture pointer;    // points down
    Picture peg;
    Picture chestClosed;
    Picture chestOpen;
    Picture parachute;
    Picture soundOn;
    Picture soundOff;
    Picture privacy;
    std::vector<Picture> flags;

    static const RewardArt& Get();

    // The sector colours of the wheels, in sector order.
    static engine::Bitmap WheelFace(int size, bool clockwise);
    static engine::Bitmap CountryFlag(int country, int width, int height);
};

}  // namespace content
