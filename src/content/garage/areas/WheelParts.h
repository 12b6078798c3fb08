#pragma once
// What the two wheels' panels share: the stand on the card with its rim, the turning face with a
// picture and a caption per sector, and the pointer over the top.
#include <array>
#include <string>

#include "content/garage/GarageArt.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace content::garage_areas {

inline constexpr float kWheelSize = 640;
inline constexpr float kWheelPointerY = 332;  // the pointer's place above the wheel's centre

struct WheelSector {
    GarageArt::Picture icon;
    std::string caption;
};

struct WheelStand {
    engine::Transform* stand = nullptr;  // does not turn
    engine::Image* face = nullptr;       // turns
    engine::Image* pointer = nullptr;
    std::array<engine::Text*, 6> captions{};
};

// Sector i is centred i x 60 degrees from the top, clockwise or counter-clockwise; its objects
// are named "Sector" + (i + firstNumber).
WheelStand BuildWheelStand(engine::Transform* card, const GarageArt::Picture& face, bool clockwise, int firstNumber,
                           const std::array<WheelSector, 6>& sectors);

}  // namespace content::garage_areas
