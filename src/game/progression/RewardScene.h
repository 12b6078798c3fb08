#pragma once
// What the level-up popup and the flying reward icons ask of the scene they play in, so that
// progression needs none of the garage's classes: the garage controller provides it while it is
// the live one; a scene without a garage (the race) has none.
#include <cstdint>
#include <optional>

class RewardScene {
public:
    // The live one, or nullptr.
    inline static RewardScene* instance = nullptr;

    // Confetti for a level reached.
    virtual void PlayCelebration() = 0;
    // Asked as the level-up popup opens: the slots added when the level it shows was already paid
    // (the app went to the background while the level-up waited), nothing when it is still to
    // pay. Ends the wait either way.
    virtual std::optional<int32_t> TakeLevelUpPaidInAdvance() = 0;
    // A level's reward is in the record: the counters and the board (its owned slots, its grid
    // columns) follow it.
    virtual void ShowLevelReward(int32_t ownedSlots, int32_t columns) = 0;
    // The level-up popup was closed.
    virtual void LevelPopupClosed() = 0;
    // A flying coin or gem icon reached its counter: the counter pulses.
    virtual void RewardArrived(bool gems) = 0;

protected:
    ~RewardScene() = default;
};
