#pragma once
// The race set-ups and the flags they refer to. Built by the race scene from content; read only.
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/race/inGameData.h"

struct GamePlayDataHolder {
    std::vector<inGameData> testData;                                // the race set-ups (10 by default)
    std::vector<std::shared_ptr<const engine::Sprite>> countryIcons;  // flags by country code / avatar

    // The ten default set-ups: the country permutations and names drawn from the name pool.
    static std::vector<inGameData> DefaultSetups();
};
