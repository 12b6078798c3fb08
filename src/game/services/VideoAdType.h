#pragma once
// What a rewarded video is for.
#include <cstdint>
#include <string>

enum class VideoAdType : int32_t {
    MONEY_BOOSTER = 0,  // no reward; what a new ads front holds
    GIFT = 1,           // a car for the garage
    SPIN_WHEEL = 2,     // a spin of the wheel
    DOUBLE_EARNINGS = 3,  // more money; what kind depends on DoubleCashPlace
};

// The enumerator's name ("GIFT"), sent to analytics as the placement; a value without a name is
// written as its number.
inline std::string ToString(VideoAdType type) {
    switch (type) {
        case VideoAdType::MONEY_BOOSTER: return "MONEY_BOOSTER";
        case VideoAdType::GIFT: return "GIFT";
        case VideoAdType::SPIN_WHEEL: return "SPIN_WHEEL";
        case VideoAdType::DOUBLE_EARNINGS: return "DOUBLE_EARNINGS";
    }
    return std::to_string(static_cast<int32_t>(type));
}
