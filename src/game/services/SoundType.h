#pragma once
// The game's short sounds. Garage and wheel sounds play through SoundController::PlaySound,
// race sounds through SoundController::PlayIngameSounds.
#include <cstdint>

enum class SoundType : int32_t {
    ButtonClick = 0,
    CarSound = 1,
    CarSkid = 2,
    CarCollider = 3,
    GameOverCheerup = 4,
    CarSpeedUp = 5,
    spinWheelTick = 6,
    SpinWheelRewardStart = 7,
    spinWheelCoinsReward = 8,
    spinWheelGemsReward = 9,
    carMerge = 10,
};
