/*
 * Holds three constant tables and hands them out as read-only spans, indexed by car model or by
 * stored level. The experience table is computed at compile time, the other two are written out.
 */
#include "content/garage/EconomyRules.h"

#include <array>

namespace content {

namespace {

// The entries are equal from model 31 on. Added to model 39's starting price of 2.5e18, the last
// one gives about 9.15e18, just below the 64-bit limit of about 9.22e18. A row left out would
// still compile and leave a zero at the end.
constexpr std::array<int64_t, EconomyRules::kCarModelCount> kCarPriceMultiplier = {
    20LL,
    100LL,
    400LL,
    1500LL,
    5500LL,
    20000LL,
    72500LL,
    262500LL,
    950000LL,
    3437500LL,
    12437500LL,
    45000000LL,
    162812500LL,
    589062500LL,
    2131250000LL,
    7710937500LL,
    27898437500LL,
    100937500000LL,
    365195312500LL,
    1321289062500LL,
    4780468750000LL,
    17295898437500LL,
    62577148437500LL,
    226406250000000LL,
    819145507812500LL,
    2963700000000000LL,
    10722800000000000LL,
    38795300000000000LL,
    140363000000000000LL,
    507837000000000000LL,
    1837370000000000000LL,
    6647670000000000000LL,
    6647670000000000000LL,
    6647670000000000000LL,
    6647670000000000000LL,
    6647670000000000000LL,
    6647670000000000000LL,
    6647670000000000000LL,
    6647670000000000000LL,
    6647670000000000000LL,
};

// 40, 60, 120, 240, 480, 960, 1500, 2500, 4680, 15360, then doubling.
constexpr std::array<int64_t, EconomyRules::kMaxStoredLevel + 1> MakeXpDifference() {
    std::array<int64_t, EconomyRules::kMaxStoredLevel + 1> t{40, 60, 120, 240, 480, 960, 1500, 2500, 4680, 15360};
    // Starts at 10 because the first ten values follow no single factor; entry 10 is 15360 * 2 =
    // 30720.
    for (size_t i = 10; i < t.size(); ++i) t[i] = t[i - 1] * 2;
    return t;
}
constexpr auto kXpDifference = MakeXpDifference();
// Checks the start, middle and end of the doubled part: 15360 doubled 28 times is 4123168604160.
static_assert(kXpDifference[10] == 30720 && kXpDifference[20] == 31457280 && kXpDifference[37] == 4123168604160);

using Row = EconomyRules::LevelReward;
// The row's position is the stored level. Slots reach 12 at row 8. Rows 38 to 43 have no entry in
// the experience table, so one index must not run over both to the longer end.
constexpr std::array<Row, 44> kLevelRewards = {{
    {510, 1, 5, 2},          {510, 1, 5, 3},          {1020, 1, 6, 3},         {2040, 2, 7, 3},
    {4000, 2, 8, 3},         {8160, 3, 9, 3},         {10608, 3, 10, 4},       {14000, 4, 11, 4},
    {17927, 4, 12, 4},       {23305, 5, 12, 4},       {30297, 5, 12, 4},       {39386, 5, 12, 4},
    {51201, 5, 12, 4},       {66562, 6, 12, 4},       {86531, 6, 12, 4},       {129796, 6, 12, 4},
    {194694, 6, 12, 4},      {253103, 6, 12, 4},      {379654, 6, 12, 4},      {569482, 7, 12, 4},
    {854223, 7, 12, 4},      {1281335, 7, 12, 4},     {1922002, 7, 12, 4},     {2883003, 7, 12, 4},
    {4324505, 8, 12, 4},     {6486758, 8, 12, 4},     {9730137, 8, 12, 4},     {14595206, 8, 12, 4},
    {21892809, 8, 12, 4},    {32839214, 9, 12, 4},    {49258821, 9, 12, 4},    {73888232, 9, 12, 4},
    {110832348, 9, 12, 4},   {166248522, 9, 12, 4},   {249372783, 10, 12, 4},  {374059174, 10, 12, 4},
    {561088761, 10, 12, 4},  {841633142, 10, 12, 4},  {1262449713, 10, 12, 4}, {1893674570, 10, 12, 4},
    {2840511855, 10, 12, 4}, {4260767782, 10, 12, 4}, {6391151673, 10, 12, 4}, {9586727510, 10, 12, 4},
}};

}  // namespace

// The tables have static storage, so the spans stay valid for the whole run.
std::span<const int64_t> EconomyRules::CarPriceMultiplier() { return kCarPriceMultiplier; }
std::span<const int64_t> EconomyRules::XpDifference() { return kXpDifference; }
std::span<const EconomyRules::LevelReward> EconomyRules::LevelRewards() { return kLevelRewards; }

}  // namespace content
