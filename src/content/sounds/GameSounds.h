#pragma once
// The game's sound clips, synthesised from a table of recipes (GameSounds.cpp): one clip per
// sound type, named like the sound controller's clip fields ("carMerge", "carSound", ...).
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Tone.h"

namespace content {

class GameSounds {
public:
    // One tone of a sound, starting `at` seconds in.
    struct Layer {
        float at = 0;
        engine::Tone tone{};
    };
    struct Recipe {
        std::string_view name{};
        // A loop is exactly `loopLength` seconds, its layers steady, whole cycles each.
        bool loop = false;
        float loopLength = 0;
        std::vector<Layer> layers{};
        float lowPassHz = 0;  // over the whole mix; 0 = none
    };

    using ClipMap = std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>>;

    // Loudest sample of every clip, a little under full scale.
    static constexpr float kPeak = 0.89f;

    static std::span<const Recipe> Recipes();
    static engine::AudioClip Build(const Recipe& recipe);
    // The clip of that name, or nullptr when the game has no such sound.
    static std::shared_ptr<const engine::AudioClip> Make(std::string_view name);
    // Every clip, by name. Built anew on each call: the caller keeps it.
    static ClipMap MakeAll();
};

}  // namespace content
