/*
 * Synthesises the game's sound clips from a static table of recipes, each a list of tones with
 * start times. One routine turns a recipe into samples: it mixes the tones, cuts loops to length,
 * filters where asked and scales the result to a common peak. A single clip made by name is
 * synthesised on the spot, while the whole set goes through the art cache on worker threads and is
 * gathered into a map afterwards. The table is constant once built, so the workers read it without
 * a lock.
 */
#include "content/sounds/GameSounds.h"

#include "content/cache/ArtCache.h"
#include "engine/audio/Synth.h"

namespace content {
namespace {

using engine::Adsr;
using engine::Synth;
using engine::Tone;
using engine::Waveform;
using Layer = GameSounds::Layer;

// Envelopes: {attack, decay, sustain level, release}.
constexpr Adsr kFlat{};
// With a sustain level of 0 the tone has died away after attack and decay, about 31 ms here,
// however long its layer lasts.
constexpr Adsr kClick{0.001f, 0.03f, 0.0f, 0.005f};
// Stays at full level until the release, so the layer's length sets how long the note sounds: the
// fanfare's short notes last 0.16 s and start 0.16 s apart, each taking over from the one before.
constexpr Adsr kHeld{0.004f, 0.0f, 1.0f, 0.03f};
// Sustain 0 again, but with half a second of decay, so a note rings out by itself under the next
// ones: carMerge starts a new one every 0.07 s.
constexpr Adsr kBell{0.004f, 0.5f, 0.0f, 0.1f};
constexpr Adsr kShortBell{0.002f, 0.25f, 0.0f, 0.05f};
constexpr Adsr kThud{0.002f, 0.25f, 0.0f, 0.06f};

// Notes, Hz.
constexpr float kG4 = 392.00f, kC5 = 523.25f, kE5 = 659.25f, kG5 = 783.99f, kB5 = 987.77f, kC6 = 1046.50f,
                kD6 = 1174.66f, kE6 = 1318.51f, kG6 = 1567.98f, kGs6 = 1661.22f, kB6 = 1975.53f, kE7 = 2637.02f,
                kB7 = 3951.07f;

// Built on the first call and kept, so spans and references into it stay valid between calls.
// Gains set only the balance within a recipe, since Render scales the finished mix to one peak.
// Layers of a loop start at 0 and run the full loop length in whole cycles: over 1 s, 55 Hz with
// an 11 Hz tremolo gives 55 waves and 11 pulses, so the end meets the start. Each noise layer has
// a seed of its own.
const std::vector<GameSounds::Recipe>& Table() {
    // clang-format off
    static const std::vector<GameSounds::Recipe> table = {
        {.name = "buttonClick", .layers = {
            {0.0f, {.wave = Waveform::Sine, .startHz = 1500, .endHz = 900, .length = 0.045f, .gain = 0.8f, .envelope = kClick}},
            {0.0f, {.wave = Waveform::Triangle, .startHz = 3200, .endHz = 3200, .length = 0.012f, .gain = 0.3f, .envelope = kClick}},
        }},
        // Engine idle: a low saw and its octave, pulsed at the firing rate, with a little exhaust hiss.
        {.name = "carSound", .loop = true, .loopLength = 1.0f, .layers = {
            {0.0f, {.wave = Waveform::Saw, .startHz = 55, .endHz = 55, .length = 1.0f, .gain = 0.5f, .envelope = kFlat,
                    .tremoloHz = 11, .tremoloDepth = 0.35f, .lowPassStartHz = 700}},
            {0.0f, {.wave = Waveform::Square, .startHz = 110, .endHz = 110, .length = 1.0f, .gain = 0.12f, .envelope = kFlat,
                    .tremoloHz = 11, .tremoloDepth = 0.2f, .lowPassStartHz = 900}},
            {0.0f, {.wave = Waveform::Sine, .startHz = 55, .endHz = 55, .length = 1.0f, .gain = 0.45f, .envelope = kFlat}},
            {0.0f, {.wave = Waveform::Noise, .length = 1.0f, .gain = 0.15f, .envelope = kFlat,
                    .tremoloHz = 11, .tremoloDepth = 0.7f, .lowPassStartHz = 500, .seed = 7}},
        }, .lowPassHz = 1800},
        // Tyre squeal: hiss with a wavering whistle on top; its volume follows the steering.
        {.name = "carSkid", .loop = true, .loopLength = 1.0f, .layers = {
            {0.0f, {.wave = Waveform::Noise, .length = 1.0f, .gain = 0.7f, .envelope = kFlat,
                    .tremoloHz = 13, .tremoloDepth = 0.35f, .lowPassStartHz = 2400, .seed = 11}},
            {0.0f, {.wave = Waveform::Sine, .startHz = 1100, .endHz = 1100, .length = 1.0f, .gain = 0.22f, .envelope = kFlat,
                    .tremoloHz = 6, .tremoloDepth = 0.5f}},
            {0.0f, {.wave = Waveform::Sine, .startHz = 1650, .endHz = 1650, .length = 1.0f, .gain = 0.08f, .envelope = kFlat,
                    .tremoloHz = 6, .tremoloDepth = 0.5f}},
        }},
        // Collision thud: a falling low sine, a dull crunch of noise and a growl.
        {.name = "carCollider", .layers = {
            {0.0f, {.wave = Waveform::Sine, .startHz = 150, .endHz = 42, .length = 0.4f, .gain = 1.0f, .envelope = kThud}},
            {0.0f, {.wave = Waveform::Noise, .length = 0.14f, .gain = 0.7f, .envelope = {0.001f, 0.1f, 0.0f, 0.03f},
                    .lowPassStartHz = 1200, .lowPassEndHz = 250, .seed = 3}},
            {0.0f, {.wave = Waveform::Square, .startHz = 75, .endHz = 40, .length = 0.18f, .gain = 0.25f, .envelope = kThud,
                    .lowPassStartHz = 350}},
        }},
        // Finish fanfare over a cheering crowd.
        {.name = "gameOverCheerup", .layers = {
            {0.00f, {.wave = Waveform::Square, .startHz = kG4, .endHz = kG4, .length = 0.16f, .gain = 0.35f, .envelope = kHeld, .lowPassStartHz = 2600}},
            {0.16f, {.wave = Waveform::Square, .startHz = kC5, .endHz = kC5, .length = 0.16f, .gain = 0.35f, .envelope = kHeld, .lowPassStartHz = 2600}},
            {0.32f, {.wave = Waveform::Square, .startHz = kE5, .endHz = kE5, .length = 0.16f, .gain = 0.35f, .envelope = kHeld, .lowPassStartHz = 2600}},
            {0.48f, {.wave = Waveform::Square, .startHz = kG5, .endHz = kG5, .length = 1.1f, .gain = 0.4f,
                     .envelope = {0.01f, 0.3f, 0.6f, 0.5f}, .lowPassStartHz = 2600}},
            {0.48f, {.wave = Waveform::Square, .startHz = kE5, .endHz = kE5, .length = 1.1f, .gain = 0.25f,
                     .envelope = {0.01f, 0.3f, 0.6f, 0.5f}, .lowPassStartHz = 2600}},
            {0.48f, {.wave = Waveform::Square, .startHz = kC5, .endHz = kC5, .length = 1.1f, .gain = 0.25f,
                     .envelope = {0.01f, 0.3f, 0.6f, 0.5f}, .lowPassStartHz = 2600}},
            {0.48f, {.wave = Waveform::Triangle, .startHz = kC6, .endHz = kC6, .length = 1.0f, .gain = 0.12f,
                     .envelope = {0.02f, 0.2f, 0.7f, 0.4f}, .tremoloHz = 6, .tremoloDepth = 0.5f}},
            {0.05f, {.wave = Waveform::Noise, .length = 1.75f, .gain = 0.45f, .envelope = {0.35f, 0.2f, 0.7f, 0.6f},
                     .tremoloHz = 7, .tremoloDepth = 0.5f, .lowPassStartHz = 2200, .lowPassEndHz = 1100, .seed = 5}},
        }},
        // Boost whoosh: noise whose filter opens and closes again, over a rising turbo whine.
        {.name = "carSpeedUp", .layers = {
            {0.00f, {.wave = Waveform::Noise, .length = 0.5f, .gain = 0.9f, .envelope = {0.4f, 0.05f, 0.9f, 0.08f},
                     .lowPassStartHz = 250, .lowPassEndHz = 4500, .seed = 9}},
            {0.45f, {.wave = Waveform::Noise, .length = 0.4f, .gain = 0.9f, .envelope = {0.01f, 0.0f, 1.0f, 0.35f},
                     .lowPassStartHz = 4500, .lowPassEndHz = 300, .seed = 10}},
            {0.10f, {.wave = Waveform::Saw, .startHz = 180, .endHz = 720, .length = 0.6f, .gain = 0.18f,
                     .envelope = {0.2f, 0.0f, 1.0f, 0.2f}, .lowPassStartHz = 1500}},
        }},
        // Wheel peg passing the pointer: a very short click.
        {.name = "spinWheelTick", .layers = {
            {0.0f, {.wave = Waveform::Square, .startHz = 1900, .endHz = 1300, .length = 0.025f, .gain = 0.5f, .envelope = kClick,
                    .lowPassStartHz = 6000}},
            {0.0f, {.wave = Waveform::Noise, .length = 0.012f, .gain = 0.4f, .envelope = kClick, .lowPassStartHz = 5000, .seed = 4}},
        }},
        // The wheel stopped on a prize: a rising swoop into a bright chord.
        {.name = "spinWheelRewardStart", .layers = {
            {0.00f, {.wave = Waveform::Triangle, .startHz = 400, .endHz = 1250, .length = 0.25f, .gain = 0.5f,
                     .envelope = {0.01f, 0.0f, 1.0f, 0.04f}}},
            {0.22f, {.wave = Waveform::Square, .startHz = kG5, .endHz = kG5, .length = 0.55f, .gain = 0.22f,
                     .envelope = {0.005f, 0.4f, 0.15f, 0.15f}, .duty = 0.25f, .lowPassStartHz = 3000}},
            {0.22f, {.wave = Waveform::Square, .startHz = kB5, .endHz = kB5, .length = 0.55f, .gain = 0.22f,
                     .envelope = {0.005f, 0.4f, 0.15f, 0.15f}, .duty = 0.25f, .lowPassStartHz = 3000}},
            {0.22f, {.wave = Waveform::Square, .startHz = kD6, .endHz = kD6, .length = 0.55f, .gain = 0.22f,
                     .envelope = {0.005f, 0.4f, 0.15f, 0.15f}, .duty = 0.25f, .lowPassStartHz = 3000}},
            {0.30f, {.wave = Waveform::Sine, .startHz = kG6, .endHz = kG6, .length = 0.4f, .gain = 0.2f, .envelope = kBell}},
        }},
        // Coin ding: a short note and a ringing fourth above it.
        {.name = "spinWheelCoinsReward", .layers = {
            {0.00f, {.wave = Waveform::Square, .startHz = kB5, .endHz = kB5, .length = 0.085f, .gain = 0.3f,
                     .envelope = {0.002f, 0.0f, 1.0f, 0.01f}, .lowPassStartHz = 7000}},
            {0.08f, {.wave = Waveform::Square, .startHz = kE6, .endHz = kE6, .length = 0.46f, .gain = 0.3f,
                     .envelope = {0.002f, 0.42f, 0.0f, 0.06f}, .lowPassStartHz = 7000}},
            {0.08f, {.wave = Waveform::Sine, .startHz = kE7, .endHz = kE7, .length = 0.3f, .gain = 0.12f, .envelope = kBell}},
        }},
        // Gem sparkle: a quick high arpeggio with a glittering top.
        {.name = "spinWheelGemsReward", .layers = {
            {0.00f, {.wave = Waveform::Sine, .startHz = kE6, .endHz = kE6, .length = 0.45f, .gain = 0.35f, .envelope = kShortBell}},
            {0.05f, {.wave = Waveform::Sine, .startHz = kGs6, .endHz = kGs6, .length = 0.45f, .gain = 0.35f, .envelope = kShortBell}},
            {0.10f, {.wave = Waveform::Sine, .startHz = kB6, .endHz = kB6, .length = 0.45f, .gain = 0.35f, .envelope = kShortBell}},
            {0.15f, {.wave = Waveform::Sine, .startHz = kE7, .endHz = kE7, .length = 0.45f, .gain = 0.35f, .envelope = kShortBell}},
            {0.15f, {.wave = Waveform::Triangle, .startHz = kB7, .endHz = kB7, .length = 0.4f, .gain = 0.08f, .envelope = kShortBell,
                     .tremoloHz = 20, .tremoloDepth = 0.8f}},
        }},
        // Merge chime: a rising C major arpeggio of bells, each with a soft octave.
        {.name = "carMerge", .layers = {
            {0.00f, {.wave = Waveform::Sine, .startHz = kC5, .endHz = kC5, .length = 0.6f, .gain = 0.4f, .envelope = kBell}},
            {0.07f, {.wave = Waveform::Sine, .startHz = kE5, .endHz = kE5, .length = 0.6f, .gain = 0.4f, .envelope = kBell}},
            {0.14f, {.wave = Waveform::Sine, .startHz = kG5, .endHz = kG5, .length = 0.6f, .gain = 0.4f, .envelope = kBell}},
            {0.21f, {.wave = Waveform::Sine, .startHz = kC6, .endHz = kC6, .length = 0.6f, .gain = 0.4f, .envelope = kBell}},
            {0.00f, {.wave = Waveform::Triangle, .startHz = 2 * kC5, .endHz = 2 * kC5, .length = 0.3f, .gain = 0.1f, .envelope = kShortBell}},
            {0.07f, {.wave = Waveform::Triangle, .startHz = 2 * kE5, .endHz = 2 * kE5, .length = 0.3f, .gain = 0.1f, .envelope = kShortBell}},
            {0.14f, {.wave = Waveform::Triangle, .startHz = 2 * kG5, .endHz = 2 * kG5, .length = 0.3f, .gain = 0.1f, .envelope = kShortBell}},
            {0.21f, {.wave = Waveform::Triangle, .startHz = 2 * kC6, .endHz = 2 * kC6, .length = 0.3f, .gain = 0.1f, .envelope = kShortBell}},
        }},
    };
    // clang-format on
    return table;
}

}  // namespace

std::span<const GameSounds::Recipe> GameSounds::Recipes() { return Table(); }

namespace {

// The order of the steps matters: a loop gets its final length before it is filtered and rotated,
// because both work on the whole ring of samples, and Normalize comes last because the filter
// changes the peak.
std::vector<float> Render(const GameSounds::Recipe& recipe) {
    std::vector<float> mix;
    for (const Layer& layer : recipe.layers) {
        // A copy, because the table is const and the recipe, not the layer, decides whether a tone
        // is periodic.
        Tone tone = layer.tone;
        tone.periodic = recipe.loop;
        // Adds the layer from its start time on, converted to frames. Layers may overlap, and the
        // mix starts out empty, so it grows with them.
        Synth::Mix(mix, Synth::Render(tone), Synth::Frames(layer.at));
    }
    // Cuts the mix, or pads it with zeros, to exactly the loop's frames; any other length would
    // shift the beat at each repeat.
    if (recipe.loop) mix.resize(Synth::Frames(recipe.loopLength));
    // Equal start and end cutoffs keep the filter steady over the clip, and the last argument
    // tells it whether the samples repeat. In the table only carSound asks for this, at 1800 Hz.
    if (recipe.lowPassHz > 0) Synth::LowPass(mix, recipe.lowPassHz, recipe.lowPassHz, recipe.loop);
    // A loop that begins at a zero crossing starts without a click; turning the ring moves only
    // the starting point, not what the repeat sounds like.
    if (recipe.loop) Synth::RotateToZeroCrossing(mix);
    // Layers add up and can pass full scale: a mix peaking at 1.78 is halved here to 0.89, and a
    // quiet one is raised.
    Synth::Normalize(mix, GameSounds::kPeak);
    return mix;
}

}  // namespace

// Synthesises straight from the given recipe, which need not be in the table, and doesn't ask the
// cache.
engine::AudioClip GameSounds::Build(const Recipe& recipe) { return engine::AudioClip(std::string(recipe.name), Render(recipe), 1); }

// Compares the names one by one and takes the first match. The clip is synthesised anew on each
// call, so a caller who needs it again should keep the pointer.
std::shared_ptr<const engine::AudioClip> GameSounds::Make(std::string_view name) {
    for (const Recipe& recipe : Table())
        if (recipe.name == name) return std::make_shared<const engine::AudioClip>(Build(recipe));
    return nullptr;
}

GameSounds::ClipMap GameSounds::MakeAll() {
    // From the art cache when it has them; the missing ones synthesised on worker threads.
    const auto& table = Table();
    // Sized before the workers start and not resized after, so each can write its own element
    // without a lock; growing the vector meanwhile would move the elements under them.
    std::vector<std::vector<float>> samples(table.size());
    ArtCache::Directory();  // made sure of here, before the workers use it
    // The lambda holds the table and the samples by reference and the loop below reads the results
    // at once, so this relies on ForEach returning only when every item is done.
    ArtCache::ForEach(table.size(), [&](size_t i) {
        const Recipe& recipe = table[i];
        // The key is the recipe's name behind a prefix, as in "sound carMerge". Rendering is
        // handed over as a callback, so that it can be left out when the cache has the samples.
        samples[i] = ArtCache::Samples("sound " + std::string(recipe.name), [&] { return Render(recipe); });
    });
    ClipMap clips;
    // Back on the calling thread, so the map needs no lock. The samples are moved into the clips,
    // which leaves the vectors spent; of two equal names emplace would keep the first, the same
    // one Make finds.
    for (size_t i = 0; i < table.size(); ++i)
        clips.emplace(std::string(table[i].name),
                      std::make_shared<const engine::AudioClip>(std::string(table[i].name), std::move(samples[i]), 1));
    return clips;
}

}  // namespace content
