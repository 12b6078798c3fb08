#pragma once
// One pixel, 8 bits per channel, straight (not premultiplied) alpha.
#include <cstdint>

#include "engine/Math.h"

namespace engine {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
    // NaN goes to 0 (the comparisons are false), so the conversion is always defined.
    static constexpr Rgba8 From(Color c) {
        auto q = [](float v) { return static_cast<uint8_t>((v > 0 ? (v < 1 ? v : 1.0f) : 0.0f) * 255.0f + 0.5f); };
        return {q(c.r), q(c.g), q(c.b), q(c.a)};
    }
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

static_assert(sizeof(Rgba8) == 4, "pixels are tightly packed");

}  // namespace engine
