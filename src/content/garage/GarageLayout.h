#pragma once
// Where the garage's parts sit on the 1080 x 1920 portrait canvas (origin bottom-left, y up), their
// sizes and colours: the garage scene's configured values in one table.
#include "engine/Math.h"
#include "game/state/GarageRules.h"

namespace content::garage_layout {

using engine::Color;
using engine::Vec2;

// Colours of the garage, a bright set that goes with the UI kit's palette.
inline constexpr Color kFloorTop = Color::Hex(0x3D8BFF);
inline constexpr Color kFloorBottom = Color::Hex(0x2A5BD7);
inline constexpr Color kBarBack = Color::Hex(0x14264F, 0.55f);
inline constexpr Color kBoardBack = Color::Hex(0x173A8C, 0.55f);
inline constexpr Color kBay = Color::Hex(0xFFFFFF, 0.20f);
inline constexpr Color kBayLine = Color::Hex(0xFFFFFF, 0.55f);
inline constexpr Color kBadge = Color::Hex(0xFF7A1A);
inline constexpr Color kTrack = Color::Hex(0x0E1A38, 0.65f);
inline constexpr Color kSpeed = Color::Hex(0x38C172);
inline constexpr Color kAccel = Color::Hex(0xFFB627);
inline constexpr Color kXp = Color::Hex(0x7CF29A);
inline constexpr Color kCoinText = Color::Hex(0xFFE07A);
inline constexpr Color kCard = Color::Hex(0xFFFFFF);
inline constexpr Color kCardShade = Color::Hex(0xE9EEF8);
inline constexpr Color kDim = Color::Hex(0x0A1530, 0.72f);
inline constexpr Color kClearSky = Color::Hex(0x8FD3FF);

// Top bar.
inline constexpr Vec2 kTopBarCentre{540, 1842};
inline constexpr Vec2 kTopBarSize{1048, 132};

// Show car: the strip of screen where the 3D car turns, and what lies over it.
inline constexpr Vec2 kNameFieldCentre{540, 1724};
inline constexpr Vec2 kNameFieldSize{520, 84};
inline constexpr Vec2 kCarNameCentre{540, 1628};
inline constexpr Vec2 kStatsCentre{540, 1206};
inline constexpr Vec2 kStatsSize{760, 92};
inline constexpr Vec2 kSideButtonSize{150, 150};
inline constexpr Vec2 kDoubleIncomeCentre{100, 1450};
inline constexpr Vec2 kWheelCentre{980, 1540};
inline constexpr Vec2 kLootCentre{980, 1366};
inline constexpr Vec2 kDailyWheelCentre{100, 1624};

// The board.
inline constexpr Vec2 kBoardCentre{540, 812};
inline constexpr Vec2 kBoardSize{1048, 712};
inline constexpr Vec2 kCellSize{236, 206};
inline constexpr Vec2 kCellSpacing{14, 14};
inline constexpr Vec2 kTokenSize{214, 150};
inline constexpr float kBoardInset = 12;        // the panel's rim around the grid
inline constexpr float kCashRiseFromTop = 6;    // where the earned amount starts, from the cell's top
inline constexpr int kBoardSlots = GarageRules::kBoardSlots;

// Bottom bar.
inline constexpr Vec2 kGenerateCentre{540, 300};
inline constexpr Vec2 kGenerateSize{380, 250};
inline constexpr Vec2 kBinCentre{150, 300};
inline constexpr Vec2 kShopCentre{930, 300};
inline constexpr Vec2 kRoundButtonSize{200, 200};
inline constexpr Vec2 kRaceCentre{540, 92};
inline constexpr Vec2 kRaceSize{620, 128};

// The 3D show room.
inline constexpr float kCameraFov = 34;
inline constexpr float kCameraNear = 4;
inline constexpr float kCameraFar = 140;
inline constexpr engine::Vec3 kCameraPosition{0, 5.2f, -21};
inline constexpr engine::Vec3 kCameraTarget{0, -2.4f, 0};
inline constexpr float kCarTurnDegreesPerSecond = 22;

}  // namespace content::garage_layout
