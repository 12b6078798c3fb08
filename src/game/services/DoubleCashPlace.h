#pragma once
// Where a DOUBLE_EARNINGS video was asked for.
#include <cstdint>
#include <string>

enum class DoubleCashPlace : int32_t {
    MAIN_MENU = 0,  // garage: doubled idle income for a while
    XP_LEVEL = 1,   // level-up popup: three times the level's coins
    GAME_OVER = 2,  // race results: five times the race's cash
    NONE = 3,       // not a DOUBLE_EARNINGS video
};

// The enumerator's name ("MAIN_MENU"); a value without a name is written as its number.
inline std::string ToString(DoubleCashPlace place) {
    switch (place) {
        case DoubleCashPlace::MAIN_MENU: return "MAIN_MENU";
        case DoubleCashPlace::XP_LEVEL: return "XP_LEVEL";
        case DoubleCashPlace::GAME_OVER: return "GAME_OVER";
        case DoubleCashPlace::NONE: return "NONE";
    }
    return std::to_string(static_cast<int32_t>(place));
}
