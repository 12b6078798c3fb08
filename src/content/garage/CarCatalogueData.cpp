#include "content/garage/CarCatalogueData.h"

#include <array>

#include "game/state/GarageRules.h"

namespace content {

namespace {

// Eight families of five. Performance figures follow the garage's speed and acceleration bars (in
// hundredths); carLevel is the number shown on the token. Starting prices are five times the
// model's price step, except that from model 29 on they stay low enough for the first coin
// purchase to fit in 64 bits. Incomes rise by 1.5 a model up to model 4, then by 2.4 rising to
// 2.8 at model 12, easing to 2.5 at model 20 and after: tuned with tools/economy-sim.cpp against
// the targets in the README's economy section.
constexpr std::array<CarCatalogueData::Entry, GarageRules::kCarModelCount> kCars = {{
    // index, name, starting price, unlocked, {accelaration, speed, carLevel}, income per tick
    // hatchbacks
    {0, "Pebble", 20LL, true, {10, 20, 1}, 5LL},
    {1, "Tadpole", 500LL, false, {12, 22, 2}, 8LL},
    {2, "Zippet", 2000LL, false, {14, 24, 3}, 11LL},
    {3, "Hopper", 7500LL, false, {16, 26, 4}, 17LL},
    {4, "Skipjack", 27500LL, false, {18, 28, 5}, 25LL},
    // saloons
    {5, "Commuter", 100000LL, false, {22, 30, 6}, 61LL},
    {6, "Longway", 362500LL, false, {24, 32, 7}, 150LL},
    {7, "Everline", 1312500LL, false, {26, 34, 8}, 380LL},
    {8, "Regalia", 4750000LL, false, {28, 36, 9}, 970LL},
    {9, "Grand Marquee", 17187500LL, false, {30, 38, 10}, 2500LL},
    // pickups
    {10, "Haybale", 62187500LL, false, {32, 40, 11}, 6800LL},
    {11, "Plowman", 225000000LL, false, {34, 42, 12}, 19000LL},
    {12, "Bisonback", 814062500LL, false, {36, 44, 13}, 52000LL},
    {13, "Ironbelly", 2945312500LL, false, {38, 46, 14}, 140000LL},
    {14, "Mammoth", 10656250000LL, false, {40, 48, 15}, 390000LL},
    // muscle cars
    {15, "Brawler", 38554687500LL, false, {42, 50, 16}, 1100000LL},
    {16, "Thumper", 139492187500LL, false, {44, 52, 17}, 2800000LL},
    {17, "Outlaw", 504687500000LL, false, {46, 54, 18}, 7300000LL},
    {18, "Vandal", 1825976562500LL, false, {48, 56, 19}, 19000000LL},
    {19, "Warlord", 6606445312500LL, false, {50, 58, 20}, 48000000LL},
    // rally cars
    {20, "Dustdevil", 23902343750000LL, false, {52, 60, 21}, 120000000LL},
    {21, "Mudskipper", 86479492187500LL, false, {54, 62, 22}, 300000000LL},
    {22, "Sandstorm", 312885742187500LL, false, {56, 64, 23}, 750000000LL},
    {23, "Sidewinder", 1132031250000000LL, false, {58, 66, 24}, 1900000000LL},
    {24, "Rockslide", 4095727539062500LL, false, {60, 68, 25}, 4700000000LL},
    // sports cars
    {25, "Kestrel", 14818500000000000LL, false, {62, 70, 26}, 12000000000LL},
    {26, "Vireo", 53614000000000000LL, false, {64, 72, 27}, 29000000000LL},
    {27, "Merlin", 193976500000000000LL, false, {66, 74, 28}, 73000000000LL},
    {28, "Goshawk", 701815000000000000LL, false, {68, 76, 29}, 180000000000LL},
    {29, "Peregrine", 2000000000000000000LL, false, {70, 78, 30}, 460000000000LL},
    // supercars
    {30, "Stormcrest", 2050000000000000000LL, false, {72, 80, 31}, 1100000000000LL},
    {31, "Nightspire", 2100000000000000000LL, false, {74, 82, 32}, 2900000000000LL},
    {32, "Emberline", 2150000000000000000LL, false, {76, 84, 33}, 7100000000000LL},
    {33, "Voltaris", 2200000000000000000LL, false, {78, 86, 34}, 18000000000000LL},
    {34, "Quasarix", 2250000000000000000LL, false, {80, 88, 35}, 45000000000000LL},
    // hypercars
    {35, "Aetherion", 2300000000000000000LL, false, {82, 90, 36}, 110000000000000LL},
    {36, "Novaflare", 2350000000000000000LL, false, {84, 92, 37}, 280000000000000LL},
    {37, "Zenithar", 2400000000000000000LL, false, {86, 94, 38}, 700000000000000LL},
    {38, "Celestrix", 2450000000000000000LL, false, {88, 96, 39}, 1700000000000000LL},
    {39, "Redline Omega", 2500000000000000000LL, false, {90, 98, 40}, 4400000000000000LL},
}};

}  // namespace

std::span<const CarCatalogueData::Entry> CarCatalogueData::Entries() { return kCars; }

std::vector<CarItem> CarCatalogueData::CarItems() {
    std::vector<CarItem> items;
    items.reserve(kCars.size());
    for (const Entry& e : kCars)
        items.push_back(CarItem{e.carIndex, std::string(e.carName), e.carPrice, e.isUnlocked, e.carSpec});
    return items;
}

std::vector<int64_t> CarCatalogueData::CarCashreward() {
    std::vector<int64_t> income;
    income.reserve(kCars.size());
    for (const Entry& e : kCars) income.push_back(e.carCashreward);
    return income;
}

}  // namespace content
