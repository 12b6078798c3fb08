// Default race set-ups: the flag permutations and the opponents' names.
#include "game/race/GamePlayDataHolder.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

using Row = std::array<int32_t, 14>;

// Country codes by grid place; each row is a permutation of 0..13 (each flag once per race).
constexpr std::array<Row, 10> kCountryCodes{{
    {6, 0, 13, 8, 5, 3, 4, 12, 1, 10, 11, 9, 7, 2},
    {7, 13, 10, 2, 6, 5, 1, 4, 11, 12, 3, 9, 0, 8},
    {1, 10, 12, 4, 7, 3, 0, 5, 8, 6, 9, 2, 13, 11},
    {0, 7, 9, 13, 6, 4, 5, 8, 3, 10, 11, 2, 1, 12},
    {10, 6, 8, 7, 9, 12, 1, 3, 11, 0, 4, 5, 2, 13},
    {12, 4, 6, 1, 8, 0, 7, 10, 13, 9, 2, 11, 5, 3},
    {3, 0, 5, 10, 2, 7, 4, 13, 9, 11, 8, 1, 6, 12},
    {9, 6, 11, 0, 8, 13, 3, 5, 1, 10, 4, 12, 2, 7},
    {8, 13, 3, 2, 1, 6, 10, 11, 9, 7, 0, 4, 5, 12},
    {11, 9, 4, 2, 13, 5, 8, 12, 7, 3, 10, 6, 1, 0},
}};

// The opponents' display names.
constexpr std::array<const char*, 30> kNamePool{
    "Ada",  "Bo",   "Cleo", "Dax",  "Eli",  "Fern", "Gus",  "Hana", "Ivo",  "Jade",
    "Kai",  "Lena", "Milo", "Nia",  "Otto", "Pia",  "Quin", "Rosa", "Sven", "Tess",
    "Ugo",  "Vera", "Wes",  "Xena", "Yuri", "Zoe",  "Arlo", "Bea",  "Cruz", "Dina"};

// Pool indexes of the names by set-up and grid place.
constexpr std::array<Row, 10> kNames{{
    {0, 11, 22, 3, 14, 25, 6, 17, 28, 9, 20, 1, 12, 23},
    {4, 15, 26, 7, 18, 29, 10, 21, 2, 13, 24, 5, 16, 27},
    {8, 19, 0, 11, 22, 3, 14, 25, 6, 17, 28, 9, 20, 1},
    {12, 23, 4, 15, 26, 7, 18, 29, 10, 21, 2, 13, 24, 5},
    {16, 27, 8, 19, 0, 11, 22, 3, 14, 25, 6, 17, 28, 9},
    {20, 1, 12, 23, 4, 15, 26, 7, 18, 29, 10, 21, 2, 13},
    {24, 5, 16, 27, 8, 19, 0, 11, 22, 3, 14, 25, 6, 17},
    {28, 9, 20, 1, 12, 23, 4, 15, 26, 7, 18, 29, 10, 21},
    {2, 13, 24, 5, 16, 27, 8, 19, 0, 11, 22, 3, 14, 25},
    {6, 17, 28, 9, 20, 1, 12, 23, 4, 15, 26, 7, 18, 29},
}};

}  // namespace

std::vector<inGameData> GamePlayDataHolder::DefaultSetups() {
    std::vector<inGameData> rows(kCountryCodes.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        rows[r].countryCode.assign(kCountryCodes[r].begin(), kCountryCodes[r].end());
        for (int32_t n : kNames[r]) rows[r].name.emplace_back(kNamePool[size_t(n)]);
    }
    return rows;
}
