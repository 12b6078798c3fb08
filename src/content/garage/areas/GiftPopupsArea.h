#pragma once
// The gifts the idle cash generator hands out: the parachute drifting down the garage, the
// free-car popup with the car's picture, and the rating prompt.
class FreeCarGift_C;
class Parachute_C;
class RatingPopup_C;

namespace engine {
class Transform;
}  // namespace engine

namespace content::garage_areas {

struct GiftPopups {
    Parachute_C* parachute = nullptr;
    FreeCarGift_C* freeCarGift = nullptr;
    RatingPopup_C* rating = nullptr;
};

GiftPopups BuildGiftPopups(engine::Transform* root);

}  // namespace content::garage_areas
