#pragma once
// Colour along 0..1 (a particle's life, a trail's length): linear between keys, held beyond the
// first and last.
#include <vector>

#include "engine/Math.h"

namespace engine {

class ColorGradient {
public:
    struct Key {
        float time;
        Color color;
    };

    ColorGradient() : ColorGradient(Color::White(), Color::White()) {}
    ColorGradient(Color from, Color to) : keys_{{0, from}, {1, to}} {}
    explicit ColorGradient(std::vector<Key> keys);  // sorted by time here; empty means white

    Color Evaluate(float t) const;
    const std::vector<Key>& keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};

}  // namespace engine
