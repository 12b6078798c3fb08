#pragma once
// Where the race's things stand: the road's cross-section, the scenery's sides, the pools' sizes
// and the HUD's places on the 1080 x 1920 canvas.
#include "engine/Math.h"

namespace content::race_layout {

// The road, across its centre line (world units).
inline constexpr float kRoadHalfWidth = 7.0f;
inline constexpr float kKerbWidth = 0.6f;
inline constexpr float kBarrierX = 8.2f;      // the side blockers
inline constexpr float kGrassHalfWidth = 60.0f;
inline constexpr float kLaneMarkX[] = {-2.6f, 2.6f};

// Pools: enough for everything a kind can have standing at once (its timer over its period).
inline constexpr int kTreePool = 40;
inline constexpr int kRockPool = 10;
inline constexpr int kHousePool = 6;   // per kind of house
inline constexpr int kBarrelPool = 10; // per kind of barrel
inline constexpr int kBoosterPool = 8;
inline constexpr float kSceneryLife = 12.0f;  // seconds a placed object stays
inline constexpr int kCoinPool = 12;
inline constexpr int kCoinSpawns = 10;

// The fog, along the view's depth: clear up to its start, whole from its end on.
inline constexpr float kFogStart = 90;
inline constexpr float kFogEnd = 320;

// The camera rig behind the car.
inline constexpr engine::Vec3 kRigOffset{0, 3.5f, -4.0f};

// HUD.
inline constexpr engine::Vec2 kJoystickSize{520, 260};  // where it takes a press
// The pad drawn across it: its 512 x 144 picture at 520 / 512 canvas units a pixel.
inline constexpr engine::Vec2 kJoystickPadSize{520, 144 * 520.0f / 512};

}  // namespace content::race_layout
