#pragma once
// One race set-up: the country (flag index) and display name of each opponent by grid place.
#include <cstdint>
#include <string>
#include <vector>

struct inGameData {
    std::vector<int32_t> countryCode;  // 14 entries, indexes into GamePlayDataHolder::countryIcons
    std::vector<std::string> name;     // 14 entries
};
