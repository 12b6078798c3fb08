/*
 * Two switches, both on until a loaded save replaces them.
 */
#pragma once
// Device settings.

struct GameSettings {
    bool isSoundOn = true;
    bool isVibrationOn = true;

    bool operator==(const GameSettings&) const = default;
};
