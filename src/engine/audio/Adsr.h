#pragma once
// Attack-decay-sustain-release envelope for a note of known length: the level rises over `attack`,
// falls over `decay` to `sustain`, and fades to 0 over the last `release` seconds of the note.
// The default is flat (level 1 throughout).
#include <algorithm>

namespace engine {

struct Adsr {
    float attack = 0;   // seconds
    float decay = 0;    // seconds
    float sustain = 1;  // level, 0..1
    float release = 0;  // seconds, taken from the end of the note

    // Level at time t of a note lasting `length` seconds, in [0, 1].
    float Level(float t, float length) const {
        if (t < 0 || t > length) return 0;
        float level;
        if (attack > 0 && t < attack) {
            level = t / attack;
        } else if (decay > 0 && t < attack + decay) {
            const float x = 1 - (t - attack) / decay;  // 1 -> 0
            level = sustain + (1 - sustain) * x * x;    // a quick start, a soft tail: sounds struck
        } else {
            level = sustain;
        }
        if (release > 0) level *= std::clamp((length - t) / release, 0.0f, 1.0f);
        return std::clamp(level, 0.0f, 1.0f);
    }
};

}  // namespace engine
