/*
 * Checks the index-like fields of a loaded save one by one, corrects them in place and collects a
 * note for each change. Slots are handled by their own loop because a bad one is emptied; the
 * other fields go to Clamp, which moves them to the nearest bound.
 */
#include "game/state/SaveSanitizer.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

namespace {

// Clamps `value` into [lo, hi]; notes the change when there was one.
void Clamp(int32_t& value, int32_t lo, int32_t hi, std::string_view field, std::vector<std::string>& notes) {
    // std::clamp needs lo <= hi, which is why the callers floor their computed upper bounds at 0.
    const int32_t fixed = std::clamp(value, lo, hi);
    if (fixed == value) return;
    // The note is built before the assignment because it reports the old value.
    notes.push_back(std::string(field) + " " + std::to_string(value) + " is out of range, set to " + std::to_string(fixed));
    value = fixed;
}

}  // namespace

std::vector<std::string> SaveSanitizer::Sanitize(SaveRecords& records, const GameLimits& limits) {
    std::vector<std::string> notes;
    PlayerData& p = records.playerData;
    // With 10 models the last index is 9: a slot holding 12 becomes -1, while
    // playerUnlockedCarIndex 12 becomes 9.
    const int32_t lastModel = std::max(limits.carModelCount - 1, 0);

    // A slot holding an unknown model is emptied rather than given some other car.
    for (size_t i = 0; i < p.slotData.size(); ++i) {
        int32_t& id = p.slotData[i].slotItemId;
        if (id >= -1 && id <= lastModel) continue;
        notes.push_back("slotData[" + std::to_string(i) + "] holds unknown model " + std::to_string(id) + ", emptied");
        id = -1;
    }
    Clamp(p.playerUnlockedCarIndex, 0, lastModel, "playerUnlockedCarIndex", notes);
    Clamp(p.playerLevel, 0, std::max(limits.maxPlayerLevel, 0), "playerLevel", notes);
    Clamp(p.playerOwnedSlots, 0, std::numeric_limits<int32_t>::max(), "playerOwnedSlots", notes);
    Clamp(p.playerAvatarIndex, 0, std::max(limits.avatarCount - 1, 0), "playerAvatarIndex", notes);
    return notes;
}
