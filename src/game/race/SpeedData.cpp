/*
 * Serves speed tables worked out from a base per key and an offset per grid place, with a few
 * stored values laid over the result. The jumper speeds come from a separate list with no offsets.
 * Both maps are built together on the first access and shared by all four accessors.
 */
#include "game/race/SpeedData.h"

#include <array>
#include <cstddef>

namespace {

// Back of the grid (place 0) slowest, front (place 13) fastest.
constexpr std::array<double, SpeedData::kGridPlaces> kOffsets{0, 0.5, 1, 1.3, 1.6, 1.9, 2.2,
                                                              2.5, 3, 3.4, 3.8, 4.1, 4.6, 5};
// One base per key, in key order. A missing entry would compile and read as 0, so extend this list
// together with kKeyCount.
constexpr std::array<float, SpeedData::kKeyCount> kBases{
    45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56,  // 0..11
    56,                                              // 12
    57, 57, 57,                                      // 13..15
    58, 58, 58, 58, 58, 58,                          // 16..21
    59, 59, 59,                                      // 22..24
    61, 61, 61,                                      // 25..27
    62, 63, 64, 65,                                  // 28..31
    66, 66, 67, 67, 68, 68, 69, 69};                 // 32..39

// Stored values that break the base + offset rule; used as stored.
struct Exception {
    int key;
    int place;
    float value;
};
// Each entry is 1 below the rule: key 10, place 6 would be 55 + 2.2 = 57.2 but is 56.2.
constexpr std::array<Exception, 4> kExceptions{{{10, 6, 56.2f}, {11, 6, 57.2f}, {12, 6, 57.2f}, {31, 3, 65.3f}}};

constexpr std::array<float, SpeedData::kKeyCount> kJumper{
    40,   40,   40.5f, 41, 41.5f, 42, 42.5f, 43, 43.5f, 44,    // 0..9
    44.5f, 45,  45.5f, 46, 46.5f, 47, 47.5f, 48, 48.5f, 49,    // 10..19
    49.5f, 50,  51,    51.5f, 52, 52.5f, 53, 53.5f, 54, 54.5f,  // 20..29
    55,   56,   57,    58, 58.5f, 59, 60, 60.5f, 61, 61.5f};    // 30..39

struct Tables {
    std::map<int32_t, AiCarSpeeds> speeds;
    std::map<int32_t, float> jumper;
    Tables() {
        for (int key = 0; key < SpeedData::kKeyCount; ++key) {
            AiCarSpeeds row;
            row.aiCarSpeeds.reserve(SpeedData::kGridPlaces);
            // Computed in double and stored once as float, so 45 + 0.5 is exactly what the
            // table lists.
            for (double off : kOffsets)
                row.aiCarSpeeds.push_back(static_cast<float>(double(kBases[size_t(key)]) + off));
            // Runs after the row is filled, because it overwrites by place index, and before the
            // row is moved into the map.
            for (const Exception& e : kExceptions)
                if (e.key == key) row.aiCarSpeeds[size_t(e.place)] = e.value;
            speeds.emplace(key, std::move(row));
            jumper.emplace(key, kJumper[size_t(key)]);
        }
    }
};

const Tables& tables() {
    // Built on the first call, once even with several threads, and kept until the program ends, so
    // returned references stay valid.
    static const Tables t;
    return t;
}

}  // namespace

const AiCarSpeeds& SpeedData::GetAiCarSpeed(int32_t playerCarIndex) { return tables().speeds.at(playerCarIndex); }
float SpeedData::GetCarJumperSpeed(int32_t playerCarIndex) { return tables().jumper.at(playerCarIndex); }
const std::map<int32_t, AiCarSpeeds>& SpeedData::speedData() { return tables().speeds; }
const std::map<int32_t, float>& SpeedData::carJumperSpeed() { return tables().jumper; }
