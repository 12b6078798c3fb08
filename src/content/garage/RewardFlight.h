#pragma once
// Sends a handful of coin and gem icons flying from a popup to the top bar's counters when the
// player collects a reward (the icons come from the "SpinWheelReward" pool).
#include <memory>

#include "engine/Behaviour.h"
#include "engine/render/Sprite.h"

namespace engine {
class Transform;
}

namespace content {

class RewardFlight : public engine::Behaviour {
public:
    static constexpr const char* kPool = "SpinWheelReward";

    engine::Transform* coinsFrom = nullptr;
    engine::Transform* gemsFrom = nullptr;
    engine::Transform* coinsTo = nullptr;
    engine::Transform* gemsTo = nullptr;
    engine::Transform* layer = nullptr;  // the icons fly in this (topmost) layer
    std::shared_ptr<const engine::Sprite> coinPicture, gemPicture;
    int coins = 6;
    int gems = 3;

    void Launch();

private:
    void Fly(engine::Transform* from, engine::Transform* to, bool gem, int index);
};

}  // namespace content
