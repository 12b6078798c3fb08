#pragma once
// Brings the values of a loaded save that the game's tables index with into their ranges, so a
// damaged or hand-edited file cannot make the game index out of bounds later. A value already in
// range is never changed; amounts (money, gems, experience, the wheel pot) are kept as stored.
#include <string>
#include <vector>

#include "game/state/GameLimits.h"
#include "game/state/SaveRecords.h"

class SaveSanitizer {
public:
    // Corrects `records` in place and returns one line per correction made.
    static std::vector<std::string> Sanitize(SaveRecords& records, const GameLimits& limits = {});
};
