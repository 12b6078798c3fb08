#pragma once
// The one place through which the game plays its short clips. A boot-scene object with one global
// instance that survives scene loads. It maps a sound type to its clip (set by the scene) and
// hands it to the engine's sound system, which owns the voices and the mixing. Garage and wheel
// sounds play at full volume and never loop; race sounds take a volume and a loop flag.
// Muting is the master volume's business (settings panel, and the saved setting applied when the
// controller starts): every request is passed on.
// Being long-lived, it is also the object that reports each pause of the app ("App_Close").
#include <memory>

#include "engine/Behaviour.h"
#include "engine/audio/AudioClip.h"
#include "game/services/SoundType.h"

class SoundController : public engine::Behaviour {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    inline static SoundController* instance = nullptr;

    // Set by the scene. The wheel plays spinWheelTick and spinWheelRewardStart directly.
    Clip buttonClick;
    Clip carSound;
    Clip carSkid;
    Clip carCollider;
    Clip gameOverCheerup;
    Clip carSpeedUp;
    Clip spinWheelTick;
    Clip spinWheelRewardStart;
    Clip spinWheelCoinsReward;
    Clip spinWheelGemsReward;
    Clip carMerge;

    void Awake() override;
    // Applies the saved sound setting to the master volume.
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // Garage and wheel sounds (ButtonClick, spinWheelTick .. carMerge) once at full volume; the
    // loop request is not passed on. Race sounds do nothing here.
    void PlaySound(SoundType soundType, bool canLoop);
    // Race sounds (CarSound .. CarSpeedUp) at the caller's volume and loop flag; others do nothing.
    void PlayIngameSounds(SoundType soundType, float volume, bool canLoop);
    // The clip as an effect at volume 1.
    void PlaySound(const Clip& clip, bool loop);
    // The clip as an effect at `volume`, not tied to a place in the scene.
    void PlaySound(const Clip& clip, float volume, bool canLoop);
    void StopAllSound();

    // "App_Close" with the player's session, level, car, coins (plain digits) and gems, and the
    // matching design event.
    void SendAppCloseEvent();

private:
    // The clip field of a garage or wheel sound, or nullptr for the other types.
    const Clip* MenuClip(SoundType soundType) const;
    // The clip field of a race sound, or nullptr for the other types.
    const Clip* IngameClip(SoundType soundType) const;
};
