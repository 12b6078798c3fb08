#pragma once
// Numbers and vectors in the race's log lines: the general number format of the money text.
#include <string>

#include "engine/Math.h"
#include "game/state/MoneyText.h"

namespace race_text {

inline std::string Number(double v) { return MoneyText::FormatGeneral(static_cast<float>(v)); }
inline std::string Vector(engine::Vec2 v) { return "(" + Number(v.x) + ", " + Number(v.y) + ")"; }
inline std::string Vector(engine::Vec3 v) {
    return "(" + Number(v.x) + ", " + Number(v.y) + ", " + Number(v.z) + ")";
}

}  // namespace race_text
